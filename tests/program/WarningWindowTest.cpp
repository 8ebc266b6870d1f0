// The regulatory warning in the user's hands: Enter starts the program from the
// keyboard alone, and on any screen the window fits, its text scrolls and its
// buttons stay in reach at the window's foot.
#include "OuterSize.h"
#include "ProgramFixture.h"
#include "ScreenRoom.h"
#include "StartModule.h"
#include "Warn_Form.h"
#include "WindowWatch.h"

#include <QApplication>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

// The quit question's text; a case where Enter closes the warning by Close expects exactly this
// one box.
const QString QuitText = QStringLiteral("Are you sure you want to exit program?");

// Which control holds the keyboard focus when Enter is pressed.
enum class Focus { TextBox, Accept, Close };

struct EnterCase {
    const char* name;
    // Returned by the draw function given to StartModule::Main; the cases treat 0.9 as the buttons
    // swapped and 0.0 as in place.
    double draw;
    Focus focus;
    // Enter left the way Accept does; else the quit question came.
    bool accepted;
};

// Lets gtest print a case by its name rather than as raw bytes.
void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.name; }

class WarningEnterTest : public ProgramFixture, public ::testing::WithParamInterface<EnterCase> {};

}  // namespace

TEST_P(WarningEnterTest, EnterPressesAcceptUnlessAnotherButtonHasTheFocus)
{
    const EnterCase& c = GetParam();
    // Every box is answered Cancel, so a quit question, if it comes, is turned back and start-up
    // goes on to the main window.
    prompt.Answer(MsgResult::Cancel);
    WindowWatch watch(clock, QStringLiteral("Warn_Form"));
    // Runs while the warning is up, so the key press and the checks happen inside its modal loop.
    watch.OnShown = [&](QWidget* window) {
        auto* warning = static_cast<Warn_Form*>(window);
        // Accept being the default button is what lets Enter from the text box press it.
        EXPECT_TRUE(warning->AcceptButon->isDefault());
        QWidget* focus = c.focus == Focus::TextBox ? static_cast<QWidget*>(warning->Warning_Box)
                         : c.focus == Focus::Accept ? static_cast<QWidget*>(warning->AcceptButon)
                                                    : static_cast<QWidget*>(warning->CloseButon);
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Return);
        // Whatever happened, the warning must be gone or the run would hang here.
        if (warning->isVisible()) {
            ADD_FAILURE() << "Enter left the warning open";
            // Closing it as accepted lets start-up go on, so the checks after Main still run.
            warning->done(QDialog::Accepted);
        }
    };

    // Main stays in the warning's loop until OnShown has pressed Enter; the draw function hands it
    // the case's value.
    form.reset(StartModule::Main(seams, [&] { return c.draw; }));

    ASSERT_TRUE(watch.Hidden().Seen);
    ASSERT_TRUE(form) << "a Cancel of the quit question shows the main window as Accept does";
    EXPECT_TRUE(form->isVisible());
    // Accepted: no box at all; otherwise the quit question exactly once.
    EXPECT_EQ(prompt.Texts(), c.accepted ? QStringList() : QStringList{QuitText});
}

// Enter on the text box accepts in either button order; Enter on Close asks the quit question in
// either order.
INSTANTIATE_TEST_SUITE_P(Keys, WarningEnterTest,
                         ::testing::Values(EnterCase{"OnTheText", 0.0, Focus::TextBox, true},
                                           EnterCase{"OnTheTextButtonsSwapped", 0.9, Focus::TextBox, true},
                                           EnterCase{"OnAccept", 0.0, Focus::Accept, true},
                                           EnterCase{"OnClose", 0.0, Focus::Close, false},
                                           EnterCase{"OnCloseButtonsSwapped", 0.9, Focus::Close, false}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

struct RoomCase {
    const char* name;
    const char* family;
    int points;
    // What the screen leaves to windows.
    QSize area;
    // The text has no room to show whole and scrolls.
    bool scrolls;
};

void PrintTo(const RoomCase& c, std::ostream* os) { *os << c.name; }

// A title bar and thin borders.
const QSize Frame(2, 38);

class WarningRoomTest : public ProgramFixture, public ::testing::WithParamInterface<RoomCase> {
protected:
    // Built from the case before the body runs, with the area's top 32 pixels down and the same
    // Frame that the body adds to the window's size.
    ScreenRoom room_{QFont(QString::fromLatin1(GetParam().family), GetParam().points), QRect(QPoint(0, 32), GetParam().area), Frame};
};

}  // namespace

TEST_P(WarningRoomTest, TheWindowFitsItsTextScrollsAndItsButtonsStayAtItsFoot)
{
    const RoomCase& c = GetParam();
    // Stops a case whose family resolved to another font, since the sizes would then not be that
    // case's.
    ASSERT_EQ(QFontInfo(QApplication::font()).family(), QString::fromLatin1(c.family)) << "the font is not installed";
    ASSERT_TRUE(Load());
    // Both button orders: 0.0 in place, 0.9 swapped.
    for (double draw : {0.0, 0.9}) {
        SCOPED_TRACE(draw > 0.5 ? "buttons swapped" : "buttons in place");
        Warn_Form warning([] {}, [draw] { return draw; });
        warning.show();
        QApplication::processEvents();

        // The window's size plus Frame must fit the area: a 600x400 window counts as 602x438.
        const QSize outer = warning.size() + Frame;
        EXPECT_TRUE(outer.width() <= c.area.width() && outer.height() <= c.area.height())
            << outer.width() << "x" << outer.height();
        const QRect accept = warning.AcceptButon->geometry(), close = warning.CloseButon->geometry();
        for (const QRect& button : {accept, close}) {
            EXPECT_TRUE(warning.rect().contains(button));
            // Anchored to the window's foot, whatever its height.
            EXPECT_LE(warning.height() - button.bottom(), 2 * warning.AcceptButon->height());
            EXPECT_GE(button.width(), warning.AcceptButon->sizeHint().width()) << "the caption whole";
        }
        EXPECT_FALSE(accept.intersects(close));
        EXPECT_EQ(accept.y(), close.y());
        // Accept is left of Close exactly when the buttons are in place.
        EXPECT_EQ(accept.x() < close.x(), draw <= 0.5);
        // Centred: as far from the left edge as the right one.
        const QRect both = accept.united(close);
        // right() is the last pixel column, so the right margin is width - 1 - right: at width 500
        // with the buttons spanning 150..349 both margins are 150.
        EXPECT_LE(std::abs(both.left() - (warning.width() - 1 - both.right())), 1);
        // A vertical range above zero means the text scrolls, which only the cases marked scrolls
        // expect.
        EXPECT_EQ(warning.Warning_Box->verticalScrollBar()->maximum() > 0, c.scrolls);
        EXPECT_EQ(warning.Warning_Box->horizontalScrollBar()->maximum(), 0) << "the lines wrap";
    }
}

// The designed font and Cantarell 11 fit without scrolling; Cantarell 15 on the netbook, the
// designed font in 350x500, and Cantarell 15 in 1024x400 all scroll.
INSTANTIATE_TEST_SUITE_P(
    Screens, WarningRoomTest,
    ::testing::Values(RoomCase{"DesignedFont", "DejaVu Sans", 9, {1366, 736}, false},
                      RoomCase{"LaptopCantarell11", "Cantarell", 11, {1366, 736}, false},
                      RoomCase{"NetbookCantarell11", "Cantarell", 11, {1024, 568}, false},
                      RoomCase{"NetbookCantarell15", "Cantarell", 15, {1024, 568}, true},
                      RoomCase{"NarrowedDesignedFont", "DejaVu Sans", 9, {350, 500}, true},
                      RoomCase{"LowCantarell15", "Cantarell", 15, {1024, 400}, true}),
    [](const auto& info) { return std::string(info.param.name); });
