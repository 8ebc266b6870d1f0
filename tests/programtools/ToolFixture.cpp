/*
 * Builds each test's setting: the constructor copies the built Modem.mdb into a temporary folder
 * and points the program's seams at the fake clock, scripted prompt, powered wait, loopback port
 * and that folder. Play loads a simulator profile and power-cycles the modem at the fake clock's
 * time; Load then makes the main window from the seams, and Read runs the Read command on it.
 * WithModal drives a modal window from inside a command that blocks on it, and the two Since
 * helpers slice the modem's command and transmit logs from a mark taken earlier with Mark or
 * RadioMark.
 */
#include "ToolFixture.h"

#include "SimProfile.h"
#include "StartModule.h"
#include "VellModem.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QToolBar>

namespace {

const QString BuiltFolder = QFileInfo(QStringLiteral(MODEM_DATABASE_PATH)).absolutePath();

bool copy(const QString& from, const QString& to)
{
    // QFile::copy does not overwrite an existing file, so the target is removed first; the result
    // is false whenever the copy itself fails.
    QFile::remove(to);
    return QFile::copy(from, to);
}

}  // namespace

// No window is shown: the wait is the port's own WaitForInput(60000), and the result is its
// negation, true only when that wait returns false.
bool ToolFixture::PoweredWait::ShowModal(SerialPort& port) { return !port.WaitForInput(60000); }

ToolFixture::ToolFixture()
{
    EXPECT_TRUE(copy(QStringLiteral(MODEM_DATABASE_PATH), QDir(data_.path()).filePath(QStringLiteral("Modem.mdb"))));
    seams.clock = &clock;
    seams.prompt = &prompt;
    seams.wait = &wait_;
    seams.port = &port;
    seams.dataDir = data_.path();
    // Exit codes are recorded in ends instead of ending the process, so a test can check that
    // nothing tried to end the program.
    seams.end = [this](int code) { ends << code; };
}

ToolFixture::~ToolFixture() = default;

void ToolFixture::UseShippedWizard() const
{
    const QDir built(BuiltFolder), here(data_.path());
    // An ASSERT here returns only from this method, not from the SetUp or test that called it.
    ASSERT_TRUE(copy(built.filePath(QStringLiteral("Wizard.mdb")), here.filePath(QStringLiteral("Wizard.mdb"))));
    here.mkpath(QStringLiteral("WizardArt"));
    for (const QString& file : QDir(built.filePath(QStringLiteral("WizardArt"))).entryList(QDir::Files))
        ASSERT_TRUE(copy(built.filePath(QStringLiteral("WizardArt/") + file), here.filePath(QStringLiteral("WizardArt/") + file)));
}

void ToolFixture::Play(const std::string& profile)
{
    modem.Profile() = SimProfile::Load(std::string(SIM_PROFILES_DIR) + "/" + profile + ".profile");
    // The power cycle is stamped with the fake clock, so the modem starts from the loaded profile
    // at the test's own time.
    modem.PowerCycle(clock.NowMs());
}

bool ToolFixture::Load()
{
    // The form owns what LoadMainForm returns; a null result is the case where loading ended the
    // program.
    form.reset(StartModule::LoadMainForm(seams));
    if (!form) return false;
    form->show();
    QApplication::processEvents();
    return true;
}

bool ToolFixture::Read()
{
    form->Menu_Read_Click();
    QApplication::processEvents();
    const QAction* write = Ui().Toolbar1->findChild<QAction*>(QStringLiteral("TWRadio"));
    // Read counts as done only when the modem works and the TWRadio write action both exists and
    // is enabled.
    return form->Editor().VellModem1.Working() && write && write->isEnabled();
}

void ToolFixture::WithModal(const std::function<void()>& command, const std::function<void(QWidget*)>& body)
{
    bool ran = false;
    QTimer watch;
    watch.setInterval(1);
    // The timer fires inside the event loop of the modal window the command opens; ran makes the
    // body run once even if more ticks arrive before the stop takes effect.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (ran || !modal || !modal->isVisible()) return;
        ran = true;
        watch.stop();
        body(modal);
        // Closing the window lets the blocking command return, so WithModal never hangs on a body
        // that pressed nothing.
        if (modal->isVisible()) modal->close();
    });
    watch.start();
    // This call blocks while the modal window is up; the body runs from the timer meanwhile.
    command();
    watch.stop();
    EXPECT_TRUE(ran) << "no modal window came up";
}

std::vector<std::string> ToolFixture::CommandsSince(size_t mark) const
{
    const auto& log = modem.CommandLog();
    // The mark is clamped to the log's size, so a mark past the end gives an empty list.
    return {log.begin() + long(std::min(mark, log.size())), log.end()};
}

std::vector<std::vector<uint8_t>> ToolFixture::TxFramesSince(size_t mark) const
{
    const auto& log = modem.RadioCommandLog(SimModem::Radio::Tx);
    return {log.begin() + long(std::min(mark, log.size())), log.end()};
}
