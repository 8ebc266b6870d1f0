// A window system that tells a window's frame only after the window is shown (as
// an X window manager does once it has framed the window): the fixed-size windows
// still end at their designed outer sizes.
#include "ProgramFixture.h"

#include "FreqTrim.h"
#include "MasRemSel.h"
#include "OuterSize.h"
#include "Twips.h"
#include "WhileModal.h"
#include "WizardForm.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

const QSize Frame(10, 21);

class LateFrameTest : public ProgramFixture {
protected:
    LateFrameTest()
    {
        OuterSize::SetFrameSource([this](const QWidget& w) { return framed_ ? Frame : early_(w); });
    }
    ~LateFrameTest() override { OuterSize::SetFrameSource({}); }

    // The window is shown unframed; the frame then arrives with the activation.
    void ExpectOuterSize(const std::function<void()>& command, const char* name, QSize designed)
    {
        SCOPED_TRACE(name);
        framed_ = false;
        const QString opened = WhileModal(command, [&](QWidget* window) {
            framed_ = true;
            QEvent activate(QEvent::WindowActivate);
            QApplication::sendEvent(window, &activate);
            EXPECT_EQ(window->size() + Frame, designed);
            if (auto* finish = window->findChild<QPushButton*>(QStringLiteral("Finish"))) finish->click();
            else window->close();
        });
        EXPECT_EQ(opened, QString::fromLatin1(name));
    }

    // A window shown before its frame is known: the frame reported meanwhile, then
    // the real one, told by nothing but the frame itself. The window is never
    // sized from the early one, and ends at its designed size.
    void ExpectOuterSizeOnceFramed(const std::function<void()>& command, const char* name, QSize designed)
    {
        SCOPED_TRACE(name);
        framed_ = false;
        const QString opened = WhileModal(command, [&](QWidget* window) {
            QApplication::processEvents();
            EXPECT_LE(window->width(), designed.width()) << "sized from the frame reported before it was known";
            EXPECT_LE(window->height(), designed.height()) << "sized from the frame reported before it was known";
            framed_ = true;
            QTest::qWait(300);
            EXPECT_EQ(window->size() + Frame, designed);
            if (auto* finish = window->findChild<QPushButton*>(QStringLiteral("Finish"))) finish->click();
            else window->close();
        });
        EXPECT_EQ(opened, QString::fromLatin1(name));
    }

    void ShowAFrameBeingMade()
    {
        // As read from a frame the window manager has made but not yet sized.
        early_ = [](const QWidget& w) { return QSize(1, 1) - w.size(); };
    }

private:
    bool framed_ = false;
    std::function<QSize(const QWidget&)> early_ = [](const QWidget&) { return QSize(0, 0); };
};

}  // namespace

TEST_F(LateFrameTest, TheFixedWindowsTakeTheFrameOffTheirClientOnceItIsKnown)
{
    Play("lumbrel-fdx");
    modem.PowerCycle(clock.NowMs());
    ASSERT_TRUE(Load());
    form->show();
    ASSERT_TRUE(ReadModem());
    form->Editor().CurrentModem.CAvoid = 6;
    ExpectOuterSize([&] { form->MasRemSelForm().ShowModal(); }, "MasRemSel", Twips::ToPixels(QSize(4800, 2100)));
    form->Editor().CurrentModem.TXRadio.MinTCT = -16, form->Editor().CurrentModem.TXRadio.MaxTCT = 15;
    ExpectOuterSize([&] { form->TXFreqAdjust_Click(); }, "FreqTrim", QSize(321, 184));
    ExpectOuterSize([&] { form->Menu_Wizard_Click(); }, "WizardForm", QSize(480, 360));
}

TEST_F(LateFrameTest, AWindowShownWhileItsFrameIsBeingMadeEndsAtItsDesignedSize)
{
    Play("lumbrel-fdx");
    modem.PowerCycle(clock.NowMs());
    ASSERT_TRUE(Load());
    form->show();
    ASSERT_TRUE(ReadModem());
    form->Editor().CurrentModem.RXRadio.MinTCT = -16, form->Editor().CurrentModem.RXRadio.MaxTCT = 15;
    for (bool beingMade : {false, true}) {
        SCOPED_TRACE(beingMade ? "a frame being made" : "no frame yet");
        if (beingMade) ShowAFrameBeingMade();
        ExpectOuterSizeOnceFramed([&] { form->Menu_Wizard_Click(); }, "WizardForm", QSize(480, 360));
        ExpectOuterSizeOnceFramed([&] { form->RXFreqAdjust_Click(); }, "FreqTrim", QSize(321, 184));
    }
}
