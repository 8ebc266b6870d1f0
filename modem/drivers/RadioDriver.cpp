/*
 * Holds what every radio driver shares: the spec lookup, the write that plans and then sends, the
 * progress bar and the handler for unrecoverable errors.
 */
#include "RadioDriver.h"

#include "LibraryContext.h"
#include "ModemLinks.h"
#include "ProgressView.h"
#include "RuntimeError.h"
#include "WritePlanning.h"

RadioDriver::RadioDriver(ModemLinks& links, const char* unrecoverableSuffix)
    : links_(links), unrecoverableSuffix_(unrecoverableSuffix)
{
}

void RadioDriver::Initialize(int16_t RType)
{
    const LibraryContext& context = links_.context();
    // RadSpec is rebuilt from the library context on each call and then filled for RType.
    RadSpec = RadioSpec(RadioSpecSource{context.DatabasePath, context.ContactName, &context.prompt(),
                                        LibraryContext::DefaultTitle});
    RadSpec.GetRadioSpec(RType);
}

bool RadioDriver::WriteRadioSetting(SerialPort& Comm, RadioSetting& RadioSet, int TXRX, bool& FreqTrimWritten)
{
    // This stays true when planning fails, because only SendRadioWrite changes it.
    FreqTrimWritten = true;
    std::optional<RadioWritePlan> planned;
    {
        // The plan and its planning scope end with this block, before any frame is sent; a failed
        // plan skips the send through the short-circuit below.
        WritePlan plan(links_);
        WritePlanning planning(links_, plan);
        planned = PlanRadioWrite(Comm, RadioSet, TXRX, plan);
    }
    return planned && SendRadioWrite(Comm, RadioSet, TXRX, *planned, FreqTrimWritten);
}

void RadioDriver::unrecoverable(SerialPort& Comm) const
{
    // The port goes back to the modem link first, so the driver ends there whichever link the
    // error hit.
    links_.Comm.OpenModemPort(Comm);
    const LibraryContext& context = links_.context();
    context.MsgBox(QStringLiteral("Unrecoverable Error, Contact ") + context.ContactName +
                   QLatin1String(unrecoverableSuffix_));
}

void RadioDriver::AddProgress(int percent) const { links_.context().progress().MoveBy(percent); }
