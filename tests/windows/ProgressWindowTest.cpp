/*
 * Tests a progress window: that its bar and three percentage marks exist with their texts and
 * range, that the marks line up under the bar's ends and middle once shown, that callers can set
 * its caption and value and show and hide it, and that held events keep it hidden while its value
 * still changes. The fixture builds the window from its own HeldEvents, and members are
 * initialised in declaration order, so the events exist first.
 */
#include "ProgressWindow.h"

#include "HeldEvents.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace {

class ProgressWindowTest : public ::testing::Test {
protected:
    // Child finds a widget by object name and records a non-fatal failure naming it when absent,
    // returning null, so callers still assert before use.
    template <class T>
    T* Child(const char* name)
    {
        T* child = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // A child's horizontal extent in the window's coordinates.
    struct Span {
        int left, right;
        int centre() const { return (left + right) / 2; }
    };
    // mapTo puts the child's origin in window coordinates, so widgets nested at different depths
    // compare directly.
    Span SpanOf(const QWidget* w) const
    {
        const QPoint topLeft = w->mapTo(&window, QPoint(0, 0));
        return {topLeft.x(), topLeft.x() + w->width()};
    }
    // The extent of a label's text, as it is aligned in the label.
    Span TextSpanOf(const QLabel* label) const
    {
        const Span box = SpanOf(label);
        const int text = label->fontMetrics().horizontalAdvance(label->text());
        const Qt::Alignment a = label->alignment();
        // For a 200-pixel label at x 10 with 40-pixel text: right-aligned gives 170..210, centred
        // gives 90..130, and anything else counts as left-aligned, 10..50.
        if (a & Qt::AlignRight) return {box.right - text, box.right};
        if (a & Qt::AlignHCenter) return {box.centre() - text / 2, box.centre() + text / 2};
        return {box.left, box.left + text};
    }

    HeldEvents events;
    ProgressWindow window{events};
};

TEST_F(ProgressWindowTest, HasTheBarAndItsLabels)
{
    QProgressBar* bar = Child<QProgressBar>("ProgressBar1");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 100);
    const struct {
        const char* name;
        const char* text;
    } labels[] = {{"Label2", "Percentage Done:"}, {"Label1_0", "0%"}, {"Label1_1", "50%"}, {"Label1_2", "100%"}};
    for (const auto& l : labels) {
        SCOPED_TRACE(l.name);
        const QLabel* label = Child<QLabel>(l.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), l.text);
    }
}

TEST_F(ProgressWindowTest, TheMarksSitAtTheEndsAndTheMiddleOfTheBar)
{
    window.Show();
    // Processing events lets the layout give the children their real sizes before they are
    // measured.
    QApplication::processEvents();
    const QProgressBar* bar = Child<QProgressBar>("ProgressBar1");
    const QLabel* marks[] = {Child<QLabel>("Label1_0"), Child<QLabel>("Label1_1"), Child<QLabel>("Label1_2")};
    ASSERT_TRUE(bar && marks[0] && marks[1] && marks[2]);
    const Span b = SpanOf(bar);
    const Span left = TextSpanOf(marks[0]), middle = TextSpanOf(marks[1]), right = TextSpanOf(marks[2]);
    // Each text edge may miss its bar edge by up to 12 pixels.
    constexpr int slack = 12;
    EXPECT_NEAR(left.left, b.left, slack);
    EXPECT_NEAR(middle.centre(), b.centre(), slack);
    EXPECT_NEAR(right.right, b.right, slack);
    for (const QLabel* mark : marks)
        EXPECT_GT(mark->mapTo(&window, QPoint(0, 0)).y(), bar->mapTo(&window, QPoint(0, 0)).y()) << "under the bar";
}

TEST_F(ProgressWindowTest, IsDrivenByItsUsers)
{
    const QProgressBar* bar = Child<QProgressBar>("ProgressBar1");
    ASSERT_NE(bar, nullptr);
    const char* captions[] = {"Reading Modem Configuration", "Writing Modem Configuration",
                              "Automatically Calculating Min. RX Signal"};
    for (const char* caption : captions) {
        SCOPED_TRACE(caption);
        window.SetCaption(QString::fromLatin1(caption));
        window.Show();
        EXPECT_EQ(window.windowTitle(), caption);
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.isWindow());
        EXPECT_FALSE(window.isModal());
        // Both ends of 0..100 are included, and each value must read back from the window and from
        // its bar.
        for (const int value : {0, 10, 20, 35, 50, 75, 95, 100}) {
            window.SetValue(value);
            window.Repaint();
            EXPECT_EQ(window.Value(), value);
            EXPECT_EQ(bar->value(), value);
        }
        window.Hide();
        EXPECT_FALSE(window.isVisible());
        // Hiding it twice is harmless.
        window.Hide();
        EXPECT_FALSE(window.isVisible());
    }
}

// Once the program ends under its windows the display may be gone: the window
// is neither shown nor painted, and still keeps its value.
TEST_F(ProgressWindowTest, HeldEventsShowNoWindow)
{
    // Hold comes before Show, so the window is never made visible.
    events.Hold();
    window.Show();
    EXPECT_FALSE(window.isVisible());
    window.SetValue(40);
    window.Repaint();
    EXPECT_EQ(window.Value(), 40);
}

}  // namespace
