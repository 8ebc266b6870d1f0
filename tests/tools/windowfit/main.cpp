// windowfit: opens one window of the program on the display it is given, as a
// user on that desktop would meet it, waits until the window manager has framed
// it, and prints where it landed:
//
//   windowfit WINDOW [PICTURE.png] [--twice]
//
//   WINDOW <objectName>
//   AREA x y w h        the screen's available area
//   FRAME x y w h       the window with its frame
//   CLIENT x y w h      the window without it
//   CONTROL name x y w h   each visible button of the window
//   FONT family points
//
// Lengths are the desktop's pixels as Qt reckons them (with a scale factor,
// logical ones). The picture shows the screen: the available area, the frame and
// the window as drawn. The main window has read a simulated modem first, so
// that its panels and the dialogs hold a modem's values. --twice opens a dialog
// a second time and reports it again, as a user meets it the next time.
#include "ApplicationName.h"
#include "ConfigurationEditor.h"
#include "FakeClock.h"
#include "LoopbackPort.h"
#include "MainForm.h"
#include "MasRemSel.h"
#include "ProgramSeams.h"
#include "ScriptedPrompt.h"
#include "ScriptedWait.h"
#include "SimModem.h"
#include "SimProfile.h"
#include "SupSel.h"
#include "Splash.h"
#include "StartModule.h"
#include "VellModem.h"
#include "Warn_Form.h"
#include "WizardForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontInfo>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <map>

namespace {

void print(const char* what, const QRect& r)
{
    std::printf("%s %d %d %d %d\n", what, r.x(), r.y(), r.width(), r.height());
}

// Lets the window system and the window manager have their say for a while.
void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

// The window with its frame, as the window system reports the frame now (the
// widget's own frame geometry may hold one it was told earlier).
QRect frameOf(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle ? window->geometry().marginsAdded(handle->frameMargins()) : window->frameGeometry();
}

// Waits until the window's frame is known and has kept its size for a while.
void waitForFrame(QWidget* window)
{
    QElapsedTimer timer;
    timer.start();
    QRect last;
    qint64 steadySince = 0;
    while (timer.elapsed() < 8000) {
        settle(50);
        const QRect frame = frameOf(window);
        const bool framed = frame.size() != window->size();
        if (frame != last || !framed) {
            last = frame;
            steadySince = timer.elapsed();
        } else if (timer.elapsed() - steadySince >= 600) {
            return;
        }
    }
}

// The screen as a user sees it: the panels' part dark, the available area, the
// window's frame and the window.
QImage screenPicture(QWidget* window)
{
    const QScreen* screen = window->screen();
    const QRect whole = screen->geometry(), area = screen->availableGeometry();
    QImage picture(whole.size(), QImage::Format_RGB32);
    picture.fill(QColor(40, 40, 40));
    QPainter p(&picture);
    p.translate(-whole.topLeft());
    p.fillRect(area, QColor(90, 110, 130));
    const QRect frame = frameOf(window);
    p.fillRect(frame, QColor(200, 200, 200));
    p.setPen(Qt::black);
    p.drawText(frame.adjusted(6, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, window->windowTitle());
    p.drawPixmap(window->geometry().topLeft(), window->grab());
    return picture;
}

void report(QWidget* window, const QString& picture)
{
    waitForFrame(window);
    std::printf("WINDOW %s\n", qPrintable(window->objectName()));
    print("AREA", window->screen()->availableGeometry());
    print("FRAME", frameOf(window));
    print("CLIENT", window->geometry());
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(window) || button->objectName().isEmpty()) continue;
        std::printf("CONTROL %s ", qPrintable(button->objectName()));
        print("", QRect(button->mapToGlobal(QPoint(0, 0)), button->size()));
    }
    const QFontInfo font(QApplication::font());
    std::printf("FONT %s %g\n", qPrintable(font.family()), font.pointSizeF());
    std::fflush(stdout);
    if (!picture.isEmpty()) screenPicture(window).save(picture);
}

// Runs the command; the first modal window it opens is reported and left.
bool reportModal(const std::function<void()>& command, const QString& picture)
{
    bool seen = false;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (seen || !modal || !modal->isVisible()) return;
        seen = true;
        report(modal, picture);
        if (!modal) return;
        if (auto* finish = modal->findChild<QAbstractButton*>(QStringLiteral("Finish"))) finish->click();
        else if (auto* ok = modal->findChild<QAbstractButton*>(QStringLiteral("OK"))) ok->click();
        else if (auto* accept = modal->findChild<QAbstractButton*>(QStringLiteral("AcceptButon"))) accept->click();
        if (modal && modal->isVisible()) modal->hide();
    });
    watch.start();
    command();
    return seen;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(ApplicationName);
    QApplication::setOrganizationName(ApplicationName);
    QStringList args = QApplication::arguments().mid(1);
    const bool twice = args.removeAll(QStringLiteral("--twice")) > 0;
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: windowfit WINDOW [PICTURE.png] [--twice]\n");
        return 2;
    }
    const QString name = args[0], picture = args.value(1);
    {
        // No serial port of the machine is probed or opened.
        QSettings settings(ApplicationName, ApplicationName);
        for (int n = 1; n <= 16; ++n)
            settings.setValue(QStringLiteral("Ports/Port%1").arg(n), QStringLiteral("/nonexistent/ttyFit%1").arg(n));
    }

    FakeClock clock;
    ScriptedPrompt prompt;
    SimModem modem(SimProfile::Load(SIM_PROFILES_DIR "/lumbrel-fdx.profile"));
    LoopbackPort port(modem, clock);
    ScriptedWait wait;
    ProgramSeams seams;
    seams.clock = &clock;
    seams.prompt = &prompt;
    seams.wait = &wait;
    seams.port = &port;
    seams.dataDir = QFileInfo(QStringLiteral(MODEM_DATABASE_PATH)).path();
    seams.end = [](int code) { std::exit(code); };
    MainForm* form = StartModule::LoadMainForm(seams);
    if (!form) return 1;
    modem.PowerCycle(clock.NowMs());
    form->Menu_Read_Click();
    if (!form->Editor().VellModem1.Working()) {
        std::fprintf(stderr, "the simulated modem was not read: %s\n", qPrintable(prompt.Texts().join(" | ")));
        return 1;
    }

    if (name == QLatin1String("Warn_Form")) {
        // Shown before the main window, as at start-up.
        Warn_Form warning([] {}, [] { return 0.0; });
        return reportModal([&] { warning.exec(); }, picture) ? 0 : 1;
    }
    if (name == QLatin1String("Splash")) {
        Splash splash(clock);
        splash.show();
        report(&splash, picture);
        return 0;
    }
    form->show();
    if (name == QLatin1String("MainForm")) {
        report(form, picture);
        return 0;
    }
    settle(300);
    const std::map<QString, std::function<void()>> commands = {
        {QStringLiteral("AboutForm"), [&] { form->Menu_About_Click(); }},
        {QStringLiteral("PortSel"), [&] { form->AChangeChar_Click(); }},
        {QStringLiteral("PacketSel"), [&] { form->BChangePack_Click(); }},
        {QStringLiteral("SIDSel"), [&] { form->SIDEdit_Click(); }},
        {QStringLiteral("MasRemSel"), [&] { form->MasRemSelForm().ShowModal(); }},
        {QStringLiteral("SupSel"), [&] { form->SupSelForm().ShowModal(); }},
        {QStringLiteral("FreqTrim"), [&] { form->RXFreqAdjust_Click(); }},
        {QStringLiteral("AdjPower"), [&] {
             form->Editor().CurrentModem.TXRadio.txpower = 1000;
             form->PowAdjust_Click();
         }},
        {QStringLiteral("WizardForm"), [&] { form->Menu_Wizard_Click(); }},
    };
    const auto command = commands.find(name);
    if (command == commands.end()) {
        std::fprintf(stderr, "no window %s\n", qPrintable(name));
        return 2;
    }
    bool shown = reportModal(command->second, picture);
    if (twice) shown = shown && reportModal(command->second, QString());
    return shown ? 0 : 1;
}
