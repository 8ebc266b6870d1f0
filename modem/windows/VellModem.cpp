/*
 * Puts the modem control behind a widget: each public member forwards to the ModemControl built at
 * construction and hands back its answer. Parts fills every seam left null in Seams with an object
 * of its own, builds the shared LibraryContext over them, then the ModemControl over the context,
 * port and wait window. The control's own clock, port, windows and held events belong to Parts,
 * which the widget owns.
 */
#include "VellModem.h"

#include "DevicePort.h"
#include "HeldEvents.h"
#include "Karsid.h"
#include "LibraryContext.h"
#include "MessageBoxPrompt.h"
#include "ModemControl.h"
#include "ProgressWindow.h"
#include "SystemClock.h"
#include "WaitScreen.h"

#include <QLabel>
#include <QVBoxLayout>

// The seams the control owns itself, and the ones it was given.
struct VellModem::Parts {
    // Order matters: the held events are settled first because the message boxes, the progress
    // window and the context all take them; the context comes before the wait window, which keeps
    // a reference to the context's ProgramTitle and its events; the control comes last, over all
    // of them.
    explicit Parts(const Seams& given, QWidget* face)
    {
        clock = given.clock ? given.clock : &ownClock;
        events = given.events ? given.events : &ownEvents;
        prompt = given.prompt;
        if (!prompt) {
            ownPrompt = std::make_unique<MessageBoxPrompt>(*events, face);
            prompt = ownPrompt.get();
        }
        progress = given.progress;
        if (!progress) {
            ownProgress = std::make_unique<ProgressWindow>(*events, face);
            progress = ownProgress.get();
        }
        port = given.port ? given.port : &ownPort;
        // Passing the pointer makes the context, the control's windows and the program share one
        // HeldEvents; when none was given, Parts' own is used.
        context = std::make_unique<LibraryContext>(*clock, *prompt, *progress, events);
        context->Journal = given.journal;
        wait = given.wait;
        if (!wait) {
            ownWait = std::make_unique<WaitScreen>(context->ProgramTitle, context->events(), face);
            wait = ownWait.get();
        }
        control = std::make_unique<ModemControl>(*context, *port, *wait);
    }

    SystemClock ownClock;
    HeldEvents ownEvents;
    std::unique_ptr<MessageBoxPrompt> ownPrompt;
    std::unique_ptr<ProgressWindow> ownProgress;
    std::unique_ptr<WaitScreen> ownWait;
    DevicePort ownPort;
    Clock* clock;
    HeldEvents* events;
    Prompt* prompt;
    ProgressView* progress;
    WaitView* wait = nullptr;
    SerialPort* port;
    std::unique_ptr<LibraryContext> context;
    std::unique_ptr<ModemControl> control;
};

VellModem::VellModem(QWidget* parent) : VellModem(Seams{}, parent) {}

// parts_ is declared before control_, so it is built first and control_ can point into it. As a
// member, parts_ is destroyed before the QWidget base, so the owned windows are deleted before Qt
// would delete them as children.
VellModem::VellModem(const Seams& seams, QWidget* parent)
    : QWidget(parent), parts_(std::make_unique<Parts>(seams, this)), control_(parts_->control.get())
{
    setObjectName(QStringLiteral("VellModem"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* picture = new QLabel(QStringLiteral("Radio Modem"), this);
    picture->setObjectName(QStringLiteral("Picture1"));
    layout->addWidget(picture);
    UserControl_Initialize();
}

VellModem::~VellModem() = default;

// Sets the context's branding flag and texts; the wait window reads ProgramTitle by reference, so
// its caption follows these values.
void VellModem::UserControl_Initialize()
{
    LibraryContext& context = *parts_->context;
    context.BrandingFlag = 0;
    context.ProgramTitle = QStringLiteral("Halvex Programmer");
    context.DiagnosticsName = QStringLiteral("Orvane Diagnostics");
    context.CompanyName = QStringLiteral("Orvane Sypheral");
    context.ContactName = QStringLiteral("Orvane Sypheral");
}

bool VellModem::Working() const { return control_->Working; }
void VellModem::setWorking(bool working) { control_->Working = working; }

void VellModem::CreatModem(int16_t& ModemType, int16_t& TXRadio, int16_t& RXRadio)
{
    control_->CreatModem(ModemType, TXRadio, RXRadio);
}

QString VellModem::Database() const { return control_->Database(); }
void VellModem::setDatabase(const QString& path) { control_->setDatabase(path); }

bool VellModem::QuerySetting(ModemSetting& ModemSet, bool& DisplayError)
{
    return control_->QuerySetting(ModemSet, DisplayError);
}

bool VellModem::WriteModemSetting(ModemSetting& ModemSet, bool& NeedPassword)
{
    return control_->WriteModemSetting(ModemSet, NeedPassword);
}

int16_t VellModem::ReadModemSetting(ModemSetting& ModemSet) { return control_->ReadModemSetting(ModemSet); }

int16_t VellModem::CommPort() const { return control_->CommPort(); }

void VellModem::setCommPort(int16_t port) { control_->setCommPort(port); }

int32_t VellModem::AutoRssi(int16_t& RadioType, double& freq, bool& SelectRadio)
{
    return control_->AutoRssi(RadioType, freq, SelectRadio);
}

// The answer is always an empty QVariant; only the argument carries anything back.
QVariant VellModem::TXState(bool& TurnOn)
{
    control_->TXState(TurnOn);
    return QVariant();
}

int32_t VellModem::WriteTXFreq(double& freq, bool& SelectRadio) { return control_->WriteTXFreq(freq, SelectRadio); }

bool VellModem::PortOpen() const { return control_->PortOpen(); }

void VellModem::setPortOpen(bool open) { control_->setPortOpen(open); }

void VellModem::WritePower(int16_t& Value) { control_->WritePower(Value); }
void VellModem::TestPowerMode(bool& Enable) { control_->TestPowerMode(Enable); }
bool VellModem::TestReleasedByGuard() const { return control_->TestReleasedByGuard(); }
QString VellModem::TestGuardText() const { return control_->TestGuardText(); }
void VellModem::OnTestGuardGone(std::function<void()> gone) { control_->OnTestGuardGone(std::move(gone)); }

void VellModem::SetDevicePath(const QString& path)
{
    // Only a DevicePort, the control's own or one given as the port, takes a path; any other port
    // ignores it.
    if (auto* device = dynamic_cast<DevicePort*>(parts_->port)) device->SetDevicePath(path);
}

// False when the control has no driver yet.
bool VellModem::DriverWorking() const { return control_->Driver() && control_->Driver()->Working; }
