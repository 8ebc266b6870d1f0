/*
 * The outward face of the modem programmer: it opens the data port, brings the modem into command
 * mode, checks its firmware and the programmer version it asks for, and hands each operation to a
 * Karsid driver made by CreatModem. Most operations return early or skip their work while Working
 * is false or no driver exists. The power-test calls (WriteTXFreq, TestPowerMode, WritePower,
 * TXState) share releaseGuard_. Once TestPowerMode arms it, their writes go through the guard's
 * port, and testMayGoOn decides from the guard's state whether the test may go on.
 * releasedByGuard_ keeps a release done by the guard in force until the next WriteTXFreq.
 */
#include "ModemControl.h"

#include "Karsid.h"
#include "LibraryContext.h"
#include "ModemSetting.h"
#include "ProgressView.h"
#include "RadioTypes.h"
#include "RuntimeError.h"
#include "SerialPort.h"
#include "VbNumbers.h"
#include "WaitView.h"

namespace {

constexpr int ProgramMajor = 3;
constexpr int ProgramMinor = 4;

struct FirmwareRange {
    double Low, High;
};
// Inclusive ranges of firmware, compared after the firmware text is parsed as a number.
constexpr FirmwareRange supportedFirmware[] = {{3.0, 3.2}, {2.2, 2.4}};

}  // namespace

ModemControl::ModemControl(LibraryContext& context, SerialPort& port, WaitView& wait)
    : context_(context), DataPort(port), wait_(wait), links_(context)
{
}

ModemControl::~ModemControl() = default;

float ModemControl::ProgrammerVersion()
{
    // Shrinks the minor number below 1 by tenths and adds it: 3 and 4 give 3.4, and a minor of 12
    // would give 3.12.
    double minor = ProgramMinor;
    while (minor > 1) minor /= 10;
    return float(ProgramMajor + (ProgramMinor == 0 ? 0 : minor));
}

void ModemControl::releaseDriver() { ModemDriver.reset(); }

ModemControl::Connection ModemControl::connect()
{
    ModemComm& comm = links_.Comm;
    // A modem already answering '?' is put into command mode. One that answers the version probe
    // counts as connected. Otherwise the wait dialog runs, and command mode is entered unless it
    // was cancelled. Connected does not mean the exchange succeeded, so callers check
    // ModemErrorCode afterwards.
    if (comm.ReadModemChar(DataPort) == QStringLiteral("?")) {
        comm.EnterModemCommandMode(DataPort);
        return Connection::Connected;
    }
    if (links_.Commands.ProbeModemVersion(DataPort)) return Connection::Connected;
    if (wait_.ShowModal(DataPort)) return Connection::Cancelled;
    comm.EnterModemCommandMode(DataPort);
    return Connection::Connected;
}

bool ModemControl::firmwareSupported(double& version, const QString& refusal)
{
    // version is set even when the firmware is refused. 2.3 passes, and 2.5 is refused with the
    // message.
    version = vb::Val(links_.Commands.ReadModemFirmware(DataPort));
    for (const FirmwareRange& range : supportedFirmware)
        if (version >= range.Low && version <= range.High) return true;
    context_.MsgBox(refusal);
    return false;
}

bool ModemControl::programmerVersionAccepted(double firmware)
{
    // Firmware below 3.2 has no version requirement. The product text holds the required version
    // and, after a semicolon, the preferred one; without a semicolon, both are read from the whole
    // text. A required version above this program refuses outright, while a preferred one above it
    // asks the user.
    if (firmware < 3.2) return true;
    const QString versions = links_.Commands.ReadModemProductVersion(DataPort);
    const float program = ProgrammerVersion();
    const float required = float(vb::Val(versions));
    const qsizetype semicolon = versions.indexOf(QLatin1Char(';'));
    const float preferred = float(vb::Val(semicolon < 0 ? versions : versions.mid(semicolon + 1)));
    if (required > program) {
        context_.MsgBox(QStringLiteral("The modem requires programmer version ") + vb::ShortestDecimal(required) +
                        QStringLiteral(" and above, please upgrade the Halvex Programmer if you want to program "
                                       "this modem"));
        return false;
    }
    if (preferred > program) {
        const MsgResult answer = context_.MsgBox(
            QStringLiteral("The modem prefers programmer version higher then ") + vb::ShortestDecimal(preferred) +
                QStringLiteral(".  This Halvex Programmer will still function but some features may not be "
                               "available.  Do you wish to continue?"),
            MsgButtons::OKCancel);
        return answer == MsgResult::OK;
    }
    return true;
}

void ModemControl::showProgress(const QString& caption)
{
    ProgressView& progress = context_.progress();
    progress.SetCaption(caption);
    progress.Show();
    // The bar starts from 0 for each operation.
    progress.MoveTo(0);
}

void ModemControl::CreatModem(int16_t& ModemType, int16_t& TXRadio, int16_t& RXRadio)
{
    context_.BeginOperation();
    ModemComm& comm = links_.Comm;
    const QString notRecognised = QStringLiteral(
        "Error has occured when trying to recognize the modem's type, Make sure that you have reset the power of "
        "the modem");
    // refuse drops the driver and clears Working; returning its call ends CreatModem.
    auto refuse = [this] {
        releaseDriver();
        Working = false;
    };
    try {
        // Only all three zero means unknown and makes the modem be probed for its type. Any other
        // combination is taken as given, and the probing is skipped.
        if (ModemType == 0 && TXRadio == 0 && RXRadio == 0) {
            comm.OpenModemPort(DataPort);
            if (comm.ModemErrorCode != 0) return refuse();
            if (connect() == Connection::Cancelled) {
                // A cancelled wait keeps any earlier driver, unlike refuse.
                Working = false;
                return;
            }
            if (comm.ModemErrorCode != 0) {
                context_.MsgBox(notRecognised);
                return refuse();
            }
            double firmware = 0;
            if (!firmwareSupported(firmware, QStringLiteral("Unrecognized modem firmware revision, contact ") +
                                                 context_.ContactName +
                                                 QStringLiteral(" for a update of this programmer")))
                return refuse();
            if (!programmerVersionAccepted(firmware)) return refuse();
            ModemType = links_.Commands.ReadModemType(DataPort);
            if (comm.ModemErrorCode != 0) {
                context_.MsgBox(notRecognised);
                return refuse();
            }
        }
        Working = true;
        // A modem with its own radio has the radio's type as its own.
        if (RadioTypes::BuiltIn(ModemType)) {
            ModemDriver = std::make_unique<Karsid>(links_);
            // The driver gets copies of the type for both radios, so the caller's TXRadio and
            // RXRadio stay unchanged.
            int16_t tx = ModemType;
            int16_t rx = ModemType;
            ModemDriver->CreatModem(ModemType, tx, rx, DataPort);
        } else if (ModemType == 0 || (ModemType >= 10 && ModemType <= 69)) {
            ModemDriver = std::make_unique<Karsid>(links_);
            ModemDriver->CreatModem(ModemType, TXRadio, RXRadio, DataPort);
        } else {
            context_.MsgBox(QStringLiteral("Error, Modem Type not recognized"));
            return refuse();
        }
        // A driver whose own creation failed is dropped as well.
        if (!ModemDriver->Working) refuse();
    } catch (const RuntimeError&) {
        Working = false;
        comm.CloseModemPort(DataPort);
        context_.MsgBox(QStringLiteral("Unrecoverable Error, Contact ") + context_.ContactName +
                        QStringLiteral(" for help"));
    }
}

QString ModemControl::Database() const { return context_.DatabasePath; }
void ModemControl::setDatabase(const QString& path) { context_.DatabasePath = path; }

bool ModemControl::QuerySetting(ModemSetting& ModemSet, bool& DisplayError)
{
    if (!Working || !ModemDriver) return false;
    return ModemDriver->QuerySetting(ModemSet, DisplayError);
}

bool ModemControl::WriteModemSetting(ModemSetting& ModemSet, bool&)
{
    context_.BeginOperation();
    ModemComm& comm = links_.Comm;
    if (!Working || !ModemDriver) return false;
    comm.OpenModemPort(DataPort);
    if (comm.ModemErrorCode != 0) return false;
    if (connect() == Connection::Cancelled) return false;
    double firmware = 0;
    if (!firmwareSupported(firmware, QStringLiteral("Unrecognized modem firmware revision, contact ") +
                                         context_.ContactName +
                                         QStringLiteral(" for a update of this programmer, Can't Program the modem")))
        return false;
    if (!programmerVersionAccepted(firmware)) return false;
    if (connect() == Connection::Cancelled) return false;
    if (comm.ModemErrorCode != 0) {
        context_.MsgBox(QStringLiteral("Error has occured when trying to write to modem, Make sure that you have "
                                       "reset the power of the modem"));
        return false;
    }
    // The modem attached now must match the settings' build type and hardware model; the port is
    // closed on a mismatch and again before the driver writes.
    if (links_.Commands.ReadModemType(DataPort) != ModemSet.ModemType) {
        context_.MsgBox(QStringLiteral("Error - Target Radio/Modem must be same Build Type!"));
        comm.CloseModemPort(DataPort);
        return false;
    }
    if (links_.Commands.ReadBuildHdx(DataPort) != ModemSet.HDX) {
        context_.MsgBox(QStringLiteral("Error - Target Radio/Modem must be same hardware model!"));
        comm.CloseModemPort(DataPort);
        return false;
    }
    comm.CloseModemPort(DataPort);
    showProgress(QStringLiteral("Writing Modem Configuration"));
    const bool written = ModemDriver->WriteModemSetting(DataPort, ModemSet);
    context_.progress().Hide();
    return written;
}

int16_t ModemControl::ReadModemSetting(ModemSetting& ModemSet)
{
    context_.BeginOperation();
    if (!Working || !ModemDriver) return 0;
    showProgress(QStringLiteral("Reading Modem Configuration"));
    // The settings are cleared before the read. Afterwards Working follows the driver, so a failed
    // read stops later operations.
    ModemSet.ClearAll();
    const int16_t result = ModemDriver->ReadModemSetting(DataPort, ModemSet);
    Working = ModemDriver->Working;
    context_.progress().Hide();
    return result;
}

int16_t ModemControl::CommPort() const { return int16_t(DataPort.CommPort()); }
void ModemControl::setCommPort(int16_t port) { DataPort.setCommPort(port); }
bool ModemControl::PortOpen() const { return DataPort.PortOpen(); }

void ModemControl::setPortOpen(bool open)
{
    // Closing the port ends a power test's hold on it.
    if (!open && releaseGuard_.state() != ReleaseGuard::State::Idle) {
        // testMayGoOn runs first, so a release done by the guard is recorded and the program's
        // settings go back on the device before End.
        testMayGoOn();
        releaseGuard_.End();
    }
    // Only a change of state is passed on to the port.
    if (DataPort.PortOpen() != open) DataPort.setPortOpen(open);
}

int32_t ModemControl::AutoRssi(int16_t& RadioType, double& freq, bool& SelectRadio)
{
    context_.BeginOperation();
    ModemComm& comm = links_.Comm;
    // The result stays 0 when no driver is working or when an error is caught.
    int32_t result = 0;
    try {
        comm.OpenModemPort(DataPort);
        showProgress(QStringLiteral("Automatically Calculating Min. RX Signal"));
        if (Working && ModemDriver) {
            comm.OpenModemPort(DataPort);
            if (SelectRadio) comm.SelectRxRadio(DataPort);
            // The receive frequency is written first, then RadioType picks which of the two RSSI
            // averages is taken.
            ModemDriver->WriteRXFreq(freq, DataPort);
            result = RadioTypes::SignalScaleB(RadioType) ? links_.Commands.AverageRssiB(DataPort)
                                                         : links_.Commands.AverageRssiA(DataPort);
        }
        context_.progress().Hide();
        comm.CloseModemPort(DataPort);
    } catch (const RuntimeError&) {
        Working = false;
        comm.CloseModemPort(DataPort);
        // The measurement is over: its window does not stay behind the message.
        context_.progress().Hide();
        context_.MsgBox(QStringLiteral(
            "Unrecoverable Error has occured when trying to adjust the RSSI Value, Program exiting"));
    }
    return result;
}

// The guard's port while it holds the device, otherwise the data port.
SerialPort& ModemControl::testPort() { return releaseGuard_.Holding() ? releaseGuard_.Port() : DataPort; }

bool ModemControl::testMayGoOn()
{
    // Released: the guard sent the release itself, so this is recorded, the guard is ended, and
    // the test may not go on. Lost: the guard is ended, and the test goes on unless a release was
    // recorded. In any other state, the call only reports whether such a release happened.
    switch (releaseGuard_.state()) {
    case ReleaseGuard::State::Released:
        releasedByGuard_ = true;
        releaseGuard_.End();
        // The device's line is the guard's last: the program's own settings again.
        if (DataPort.PortOpen()) DataPort.setSettings(DataPort.Settings());
        return false;
    case ReleaseGuard::State::Lost:
        releaseGuard_.End();
        return !releasedByGuard_;
    default: return !releasedByGuard_;
    }
}

void ModemControl::TXState(bool& TurnOn)
{
    // The test's own stop has run its last step: whatever release it left unsent,
    // a step having failed, the guard sends before it gives the port back.
    struct EndOfTest {
        ReleaseGuard& guard;
        bool off;
        ~EndOfTest()
        {
            // Runs on every exit, including the throw below, so turning off always ends a guard
            // that is not idle.
            if (off && guard.state() != ReleaseGuard::State::Idle) guard.End();
        }
    } endOfTest{releaseGuard_, !TurnOn};
    if (!testMayGoOn()) {
        // Turning on after a refusal throws with the guard's reason, while turning off just
        // returns.
        if (TurnOn) throw RuntimeError(RuntimeError::DeviceUnavailable, releaseGuard_.RefusalText());
        return;
    }
    if (!Working || !ModemDriver) return;
    SerialPort& port = testPort();
    // The TX radio is selected on the test port, which is the guard's port while it holds.
    links_.Comm.SelectTxRadio(port);
    ModemDriver->TXState(TurnOn, port);
}

int32_t ModemControl::WriteTXFreq(double& freq, bool& SelectRadio)
{
    // Tuning starts a power test; its power settings and its stop go on with it.
    context_.BeginOperation();
    // A new test: what the last one's guard did is past.
    if (releaseGuard_.state() != ReleaseGuard::State::Idle) releaseGuard_.End();
    // The new test may key the transmitter again after an earlier release by the guard.
    releasedByGuard_ = false;
    ModemComm& comm = links_.Comm;
    comm.OpenModemPort(DataPort);
    int32_t result = 0;
    if (Working && ModemDriver) {
        comm.OpenModemPort(DataPort);
        if (SelectRadio) comm.SelectTxRadio(DataPort);
        // The result is -1 when the driver's write returns true, and 0 otherwise, including when
        // no driver is working.
        result = ModemDriver->WriteTXFreq(freq, DataPort) ? -1 : 0;
    }
    comm.CloseModemPort(DataPort);
    return result;
}

void ModemControl::WritePower(int16_t& Value)
{
    // Nothing keys the transmitter again, nor without a guard; a stop that the
    // guard has done has nothing left to do.
    const bool lost = releaseGuard_.state() == ReleaseGuard::State::Lost;
    // With a lost guard, only a zero power goes on. For Value 0, testMayGoOn ends the guard,
    // returns true when nothing was released, and the zero is written on the port testPort picks.
    if (!testMayGoOn() || (lost && Value != 0)) {
        if (Value != 0) throw RuntimeError(RuntimeError::DeviceUnavailable, releaseGuard_.RefusalText());
        return;
    }
    if (!Working || !ModemDriver) return;
    // The guard is renewed before each non-zero power write while it holds.
    if (Value != 0 && releaseGuard_.Holding()) releaseGuard_.Renew();
    ModemDriver->WritePower(Value, testPort());
}

void ModemControl::TestPowerMode(bool& Enable)
{
    if (Enable) {
        context_.BeginOperation();
        if (releaseGuard_.state() != ReleaseGuard::State::Idle) releaseGuard_.End();
    } else {
        // A stop after the guard has released the transmitter returns without reaching the radio.
        if (!testMayGoOn()) return;
        releaseGuard_.Ending();
    }
    // The port is chosen before the driver is called, so while stopping under a holding guard it
    // is the guard's port.
    SerialPort& port = testPort();
    links_.Comm.OpenModemPort(port);
    // Without a driver there is no radio to put into the test.
    if (!ModemDriver) return;
    ModemDriver->TestPowerMode(Enable, port);
    // From here the power writes may key the transmitter, on the radio link the
    // port is on now: the guard holds the port and the deadline first.
    if (Enable && DataPort.Descriptor() >= 0) {
        const QList<QByteArray> frames = ModemDriver->ReleaseFrames();
        if (!frames.isEmpty()) releaseGuard_.Arm(DataPort, frames);
    }
}
