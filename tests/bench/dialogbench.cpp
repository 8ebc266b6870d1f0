// How long each editing dialog takes to open: from the user's action on the main
// window to the dialog's first paint, on a modem read from the simulator.
//   dialogbench [OPENINGS]
// Runs offscreen unless QT_QPA_PLATFORM names another platform.
#include "ConfigurationEditor.h"
#include "FakeClock.h"
#include "LoopbackPort.h"
#include "MainForm.h"
#include "ProgramSeams.h"
#include "ScriptedPrompt.h"
#include "SimModem.h"
#include "StartModule.h"
#include "SupSel.h"
#include "VellModem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Times one opening: the action runs, and the first paint of the window named
// closes it again.
class Opening : public QObject {
public:
    explicit Opening(QString window) : window_(std::move(window)) {}

    // Returns the milliseconds from just before the action to the window's first paint. The paint
    // has to happen while open() runs, for example inside a modal loop; otherwise the result is
    // -1.
    double Run(const std::function<void()>& open)
    {
        ms_ = -1;
        timer_.start();
        open();
        return ms_;
    }

protected:
    // Installed on the application, so it sees events for every object. Only the first matching
    // paint counts, and returning false lets the paint proceed.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && ms_ < 0 && widget && widget->isWindow() &&
            widget->objectName() == window_) {
            ms_ = double(timer_.nsecsElapsed()) / 1e6;
            // The hide is queued so it runs after this paint event has been handled, not inside
            // it.
            QMetaObject::invokeMethod(widget, [widget] { widget->hide(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QString window_;
    QElapsedTimer timer_;
    double ms_ = -1;
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    // Settings go to a throwaway folder, so the run neither reads nor changes the user's.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    // Defaults to 20. A non-number or 0 gives atoi 0, which is raised to 1.
    const int openings = argc > 1 ? std::max(1, atoi(argv[1])) : 20;

    FakeClock clock;
    SimModem modem;
    LoopbackPort port(modem, clock);
    ScriptedPrompt prompt;
    ProgramSeams seams;
    seams.clock = &clock;
    seams.prompt = &prompt;
    seams.port = &port;
    seams.dataDir = QFileInfo(QStringLiteral(MODEM_DATABASE_PATH)).absolutePath();
    seams.end = [](int) {};
    MainForm* form = StartModule::LoadMainForm(seams);
    if (!form) return 1;
    form->show();
    // Lets the main window show and paint before the read, so that paint is not timed with a
    // dialog.
    QApplication::processEvents();
    form->Menu_Read_Click();
    // Without a read modem there would be nothing behind the dialogs, so the bench stops with
    // status 1.
    if (!form->Editor().VellModem1.Working()) {
        std::fprintf(stderr, "dialogbench: the simulated modem was not read\n");
        return 1;
    }

    struct Dialog {
        const char* name;
        const char* action;
        std::function<void()> open;
    };
    const Dialog dialogs[] = {
        {"PortSel", "port A Custom character layer", [form] { form->AChangeChar_Click(); }},
        {"PacketSel", "port A Custom packet layer", [form] { form->AChangePack_Click(); }},
        {"SIDSel", "Edit SID", [form] { form->SIDEdit_Click(); }},
        {"MasRemSel", "press on Collision Avoidance",
         [form] {
             // processEvents runs inside the timed action, so whatever the mouse-down posts is
             // handled before Run returns.
             form->SupCA_MouseDown();
             QApplication::processEvents();
         }},
        {"SupSel", "Advanced", [form] { form->SupSelForm().ShowModal(); }},
    };
    std::printf("%-10s %-32s %9s %10s %8s  (ms, %d openings after the first)\n", "dialog", "opened by", "first",
                "median", "max", openings);
    bool slow = false;
    for (const Dialog& d : dialogs) {
        Opening opening(QString::fromLatin1(d.name));
        app.installEventFilter(&opening);
        // The first opening is reported on its own and kept out of the median and max.
        const double first = opening.Run(d.open);
        std::vector<double> times;
        for (int i = 0; i < openings; ++i) times.push_back(opening.Run(d.open));
        app.removeEventFilter(&opening);
        std::sort(times.begin(), times.end());
        // With an even count this picks the upper middle: 20 sorted times give index 10.
        const double median = times[times.size() / 2];
        std::printf("%-10s %-32s %9.2f %10.2f %8.2f\n", d.name, d.action, first, median, times.back());
        // A first time of -1 means the window never painted.
        slow = slow || first < 0 || first >= 100 || times.back() >= 100;
    }
    if (!prompt.Boxes().isEmpty()) std::printf("message boxes: %lld\n", static_cast<long long>(prompt.Boxes().size()));
    // The exit status is 0 either way; only this line reports slowness.
    std::printf(slow ? "some dialog took 100 ms or more, or never painted\n" : "every dialog opened in under 100 ms\n");
    delete form;
    return 0;
}
