// The dialogs on a screen too low for them at a large font: each fits, the part
// above its buttons scrolls, and the button that closes it stays in view.
#include "OuterSize.h"
#include "ProgramFixture.h"
#include "ScreenRoom.h"
#include "SupSel.h"
#include "WhileModal.h"

#include <QApplication>
#include <QFontInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Added to a window's size to give the outer size, which must fit inside Area.
const QSize Frame(2, 38);
// A netbook's screen, less a panel, at Cantarell 15.
const QSize Area(1024, 400);

class DialogRoomTest : public ProgramFixture {
protected:
    // As a fixture member it is built before the test body loads the form. It places the screen
    // area 32 pixels down from the top.
    ScreenRoom room_{QFont(QStringLiteral("Cantarell"), 15), QRect(QPoint(0, 32), Area), Frame};
};

}  // namespace

TEST_F(DialogRoomTest, EachDialogFitsItsContentsScrollAndItsButtonStaysInView)
{
    // Sizes measured with another font would prove nothing about this screen.
    ASSERT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("Cantarell")) << "the font is not installed";
    Play("lumbrel-fdx");
    modem.PowerCycle(clock.NowMs());
    ASSERT_TRUE(Load());
    form->show();
    ASSERT_TRUE(ReadModem());
    // For each dialog: its name, the call that opens it, and the object name of the button that
    // closes it.
    const struct {
        const char* name;
        std::function<void()> command;
        const char* button;
    } dialogs[] = {
        {"PortSel", [&] { form->AChangeChar_Click(); }, "Finish"},
        {"PacketSel", [&] { form->BChangePack_Click(); }, "Finish"},
        {"SIDSel", [&] { form->SIDEdit_Click(); }, "Finish"},
        {"SupSel", [&] { form->SupSelForm().ShowModal(); }, "Finish"},
        {"AboutForm", [&] { form->Menu_About_Click(); }, "OK"},
    };
    // Counts the dialogs whose contents needed a vertical scroll bar; each bool adds 0 or 1.
    int scrolled = 0;
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        // WhileModal runs the command, hands the callback the window it opened and returns that
        // window's name.
        const QString opened = WhileModal(d.command, [&](QWidget* window) {
            // Lets pending layout work run before any size is read.
            QApplication::processEvents();
            // For example, a 1000 by 360 window is 1002 by 398 on the outside, which fits in 1024
            // by 400.
            const QSize outer = window->size() + Frame;
            EXPECT_TRUE(outer.width() <= Area.width() && outer.height() <= Area.height())
                << outer.width() << "x" << outer.height();
            auto* button = window->findChild<QPushButton*>(QString::fromLatin1(d.button));
            EXPECT_TRUE(window->rect().contains(QRect(button->mapTo(window, QPoint(0, 0)), button->size())));
            auto* contents = window->findChild<QScrollArea*>(QStringLiteral("ContentsScroll"));
            ASSERT_TRUE(contents);
            // A button kept outside the scroll area cannot scroll out of view.
            EXPECT_FALSE(contents->isAncestorOf(button)) << "the button scrolls away";
            EXPECT_EQ(contents->horizontalScrollBar()->maximum(), 0) << "the width fits";
            scrolled += contents->verticalScrollBar()->maximum() > 0;
            // Closing the dialog ends the modal call, so the loop moves on to the next dialog.
            button->click();
        });
        EXPECT_EQ(opened, QString::fromLatin1(d.name));
    }
    EXPECT_GT(scrolled, 0) << "every dialog had room: the screen is not the one meant";
}
