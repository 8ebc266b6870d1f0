// The Quit without its question that the desktop's ending signals ask for:
// whatever waits on the user is answered as its close box would, what talks to
// the modem ends first, and the program then ends as Quit ends it, its settings
// written.
#include "EndSignals.h"
#include "ProgramFixture.h"
#include "StartModule.h"
#include "WaitScreen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTimer>

#include <csignal>

namespace {

// The exit code every ending here expects: 128 plus the signal's number, as shells report a
// process ended by a signal; with SIGTERM as 15 that is 143.
constexpr int Code = 128 + SIGTERM;

class EndingTest : public ProgramFixture {
protected:
    // The real message boxes and file dialogs, as the user sees them.
    EndingTest()
    {
        // With both seams cleared, each wait below blocks in a real modal event loop, which the
        // ending request has to break out of; a prompt that answered at once would leave nothing
        // to interrupt.
        seams.prompt = nullptr;
        seams.files = nullptr;
    }

    // Runs the event loop until the program has ended, at most the time given.
    bool EndedWithin(int ms)
    {
        // Events are processed in slices of up to 20 ms, so timers and queued ending work run; the
        // result is true as soon as ends gains an entry, false once the time is up.
        QElapsedTimer timer;
        timer.start();
        while (ends.isEmpty() && timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
        return !ends.isEmpty();
    }
};

// Each waits on the user until answered; the answer it got, where it gives one.
struct Waiting {
    // Used as the test's name, through PrintTo and the name generator.
    const char* name;
    std::function<QString(MainForm&)> wait;
    // The text wait must return: the close-box answer, or "" where the wait gives no answer.
    const char* answer;
};
// Makes a failing case print its name rather than the struct's bytes.
void PrintTo(const Waiting& w, std::ostream* out) { *out << w.name; }

// Maps a box's result to the text the table compares; any value outside the five cases gives an
// empty string.
QString named(MsgResult result)
{
    switch (result) {
    case MsgResult::OK: return QStringLiteral("OK");
    case MsgResult::Cancel: return QStringLiteral("Cancel");
    case MsgResult::Yes: return QStringLiteral("Yes");
    case MsgResult::No: return QStringLiteral("No");
    case MsgResult::Retry: return QStringLiteral("Retry");
    }
    return QString();
}

// Shows a real message box through the editor's prompt and names the button it was closed with.
QString box(MainForm& form, MsgButtons buttons)
{
    return named(
        form.Editor().MessagePrompt().Show(QStringLiteral("Go on?"), QStringLiteral("Title"), buttons, MsgIcon::None));
}

// Where a box has Cancel, closing it answers Cancel; YesNo has only No to give, and OK-only gives
// OK.
const Waiting waitings[] = {
    {"QuitQuestion", [](MainForm& f) { return f.Menu_Quit_Click(), QString(); }, ""},
    {"OkBox", [](MainForm& f) { return box(f, MsgButtons::OK); }, "OK"},
    {"OkCancelBox", [](MainForm& f) { return box(f, MsgButtons::OKCancel); }, "Cancel"},
    {"YesNoBox", [](MainForm& f) { return box(f, MsgButtons::YesNo); }, "No"},
    {"YesNoCancelBox", [](MainForm& f) { return box(f, MsgButtons::YesNoCancel); }, "Cancel"},
    {"RetryCancelBox", [](MainForm& f) { return box(f, MsgButtons::RetryCancel); }, "Cancel"},
    {"AboutBox", [](MainForm& f) { return f.Menu_About_Click(), QString(); }, ""},
    {"OpenDialog",
     [](MainForm& f) {
         // The expected answer "" means the dialog closed without loading, so FromFile stays
         // false.
         f.Menu_Open_Click();
         return f.Editor().FromFile ? QStringLiteral("opened") : QString();
     },
     ""},
    {"FileMenu",
     [](MainForm& f) {
         // exec blocks in the menu's own loop and returns null when the menu is dismissed without
         // a choice.
         QAction* chosen = f.findChild<QMenu*>(QStringLiteral("Menu_File"))->exec(QPoint(10, 10));
         return chosen ? chosen->objectName() : QString();
     },
     ""},
};

class EndWhileWaitingTest : public EndingTest, public ::testing::WithParamInterface<Waiting> {};

TEST_P(EndWhileWaitingTest, TheWindowIsAnsweredAndTheProgramEnds)
{
    ASSERT_TRUE(Load());
    form->show();
    // The timer fires 300 ms later, inside the modal loop that wait starts, as a signal arriving
    // while the user looks at the window; with form as the context the call is dropped if the form
    // is gone.
    QTimer::singleShot(300, form.get(), [this] { form->RequestQuit(Code); });
    QElapsedTimer timer;
    timer.start();
    const QString answer = GetParam().wait(*form);
    // Anything well past 300 ms means the window was not answered by the ending.
    EXPECT_LT(timer.elapsed(), 5000) << "answered within seconds";
    EXPECT_EQ(answer.toStdString(), GetParam().answer);
    // The end itself may come after wait returns, through the event loop.
    ASSERT_TRUE(EndedWithin(5000));
    EXPECT_EQ(ends, QList<int>{Code});
    // Both keys hold a value, so the settings were written as a confirmed Quit writes them.
    EXPECT_EQ(StartUp(QStringLiteral("CommPort")), "1");
    EXPECT_EQ(StartUp(QStringLiteral("InitDir")), "1");
    // No modal window is left behind by the ending.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Each, EndWhileWaitingTest, ::testing::ValuesIn(waitings),
                         [](const ::testing::TestParamInfo<Waiting>& info) { return std::string(info.param.name); });

TEST_F(EndingTest, TheWaitWindowIsCancelled)
{
    ASSERT_TRUE(Load());
    // A modal wait window over the form's events; ShowModal returns true when given up, as its
    // Cancel does.
    WaitScreen screen(StartModule::ProgramTitle, form->Events(), form.get());
    QTimer::singleShot(300, form.get(), [this] { form->RequestQuit(Code); });
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(screen.ShowModal(port)) << "given up as by its Cancel";
    EXPECT_LT(timer.elapsed(), 5000);
    ASSERT_TRUE(EndedWithin(5000));
    EXPECT_EQ(ends, QList<int>{Code});
}

TEST_F(EndingTest, AModemOperationEndsFirst)
{
    ASSERT_TRUE(Load());
    // While the editor is busy with the modem, the ending must wait for it.
    form->Editor().setBusy(true);
    form->RequestQuit(Code);
    // 500 ms of events with the modem busy must not end the program.
    EXPECT_FALSE(EndedWithin(500));
    // A null key shows the whole ending is held back, settings included, not just the exit.
    EXPECT_EQ(StartUp(QStringLiteral("CommPort")), QString()) << "nothing saved yet";
    form->Editor().setBusy(false);
    // Clearing busy lets the held ending go ahead with the code it was asked with.
    ASSERT_TRUE(EndedWithin(2000));
    EXPECT_EQ(ends, QList<int>{Code});
}

TEST_F(EndingTest, ASignalEndsTheProgramThroughTheEventLoop)
{
    EndSignals endSignals;
    // Set before Load so the form that loads takes these signals.
    seams.endSignals = &endSignals;
    ASSERT_TRUE(Load());
    // raise runs the handler before it returns, on this thread.
    std::raise(SIGHUP);
    EXPECT_TRUE(ends.isEmpty()) << "nothing runs inside the handler";
    ASSERT_TRUE(EndedWithin(2000));
    // SIGHUP ends with its own number, 128 + SIGHUP, not the SIGTERM code.
    EXPECT_EQ(ends, QList<int>{128 + SIGHUP});
    EXPECT_EQ(StartUp(QStringLiteral("CommPort")), "1");
}

TEST_F(EndingTest, ASignalDuringStartUpEndsTheProgramOnceLoaded)
{
    EndSignals endSignals;
    // Raised before any form exists; one pass of events has nothing to end, yet the form loaded
    // afterwards still ends with 128 + SIGTERM.
    std::raise(SIGTERM);
    QApplication::processEvents();
    seams.endSignals = &endSignals;
    ASSERT_TRUE(Load());
    ASSERT_TRUE(EndedWithin(2000));
    EXPECT_EQ(ends, QList<int>{Code});
}

// The signal plumbing alone.
int lastCaught = 0;
// Runs as a signal handler, so it only stores the number.
void catchIt(int signal) { lastCaught = signal; }

TEST(EndSignalsTest, TheSignalsComeThroughTheLoopAndAreGivenBackAsFound)
{
    struct sigaction mine {};
    mine.sa_handler = catchIt;
    sigemptyset(&mine.sa_mask);
    struct sigaction before {};
    // catchIt is put on SIGINT first, so the test can see EndSignals take it over and give it
    // back.
    ASSERT_EQ(::sigaction(SIGINT, &mine, &before), 0);
    {
        // Constructed inside the block so its destructor runs before the second raise below.
        EndSignals endSignals;
        QList<int> ended;
        endSignals.Ended = [&](int signal) { ended << signal; };
        EXPECT_EQ(EndSignals::Received(), 0);
        std::raise(SIGINT);
        std::raise(SIGQUIT);
        // Received reports the first signal caught, SIGINT, not the later SIGQUIT.
        EXPECT_EQ(EndSignals::Received(), SIGINT);
        // Ended is never called from inside the handler, only later from the event loop.
        EXPECT_TRUE(ended.isEmpty());
        QElapsedTimer timer;
        timer.start();
        while (ended.size() < 2 && timer.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 20);
        // Both signals arrive, in the order raised.
        EXPECT_EQ(ended, (QList<int>{SIGINT, SIGQUIT}));
        // The handler found before is not called while EndSignals holds the signal.
        EXPECT_EQ(lastCaught, 0);
    }
    // Once endSignals is destroyed, SIGINT reaches catchIt again.
    std::raise(SIGINT);
    EXPECT_EQ(lastCaught, SIGINT) << "the handler found is back";
    ::sigaction(SIGINT, &before, nullptr);
}

TEST(EndSignalsTest, ASignalIgnoredAtStartStaysIgnored)
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction before {};
    // SIGHUP is ignored before EndSignals is built, as a program started with the signal ignored
    // finds it.
    ASSERT_EQ(::sigaction(SIGHUP, &ignore, &before), 0);
    {
        EndSignals endSignals;
        bool ended = false;
        endSignals.Ended = [&](int) { ended = true; };
        std::raise(SIGHUP);
        QApplication::processEvents();
        // The ignored signal is never caught: Received stays 0 and Ended is not called.
        EXPECT_EQ(EndSignals::Received(), 0);
        EXPECT_FALSE(ended);
        struct sigaction now {};
        ::sigaction(SIGHUP, nullptr, &now);
        // EndSignals left the disposition as it found it.
        EXPECT_EQ(now.sa_handler, SIG_IGN);
    }
    ::sigaction(SIGHUP, &before, nullptr);
}

}  // namespace
