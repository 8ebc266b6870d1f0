// The Print command through the main window.
#include "FormFixture.h"
#include "PdfWords.h"
#include "ShownAsText.h"
#include "StartModule.h"
#include "VellModem.h"

#include <QFile>
#include <QLabel>

namespace {

// Each test drives the main window's Print handler and then reads the fixture's scripted printer
// (how often its dialog was shown, and the path it answers with), the prompt's recorded message
// boxes and the files left behind.
class PrintCommandTest : public FormFixture {
protected:
    // The path the scripted printer dialog answers with. A PDF appears here only when the handler
    // really printed.
    QString pdf = PathIn(QStringLiteral("sheet.pdf"));
};

}  // namespace

// ReadModem is not called here, so the handler must stop before it shows the printer dialog. The
// queued answer then stays unused, no box is raised and no PDF is written.
TEST_F(PrintCommandTest, NothingHappensUntilTheControlWorks)
{
    // An answer is queued anyway, so that a dialog shown by mistake would print and leave a file
    // the last check catches.
    printer.Answer(pdf);
    form->Menu_Print_Click();
    EXPECT_EQ(printer.Shown, 0);
    EXPECT_TRUE(prompt.Boxes().isEmpty());
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PrintCommandTest, TheModemsConfigurationIsPrinted)
{
    ReadModem();
    // The packet number is brought up to date from the port's fields first.
    form->Editor().CurrentModem.PortA.Packet = 0;
    printer.Answer(pdf);
    form->Menu_Print_Click();
    EXPECT_EQ(printer.Shown, 1);
    EXPECT_TRUE(prompt.Boxes().isEmpty()) << prompt.Texts().join('|').toStdString();
    // The packet number was set to 0 before printing and comes back as 1. This shows that the
    // port's fields were read back before the sheet was built.
    EXPECT_EQ(form->Editor().CurrentModem.PortA.Packet, 1);

    const PdfWords words(pdf);
    ASSERT_TRUE(words.Error().isEmpty()) << words.Error().toStdString();
    const std::optional<QPointF> heading = words.Find(QStringLiteral("Halvex"));
    ASSERT_TRUE(heading);
    // The sheet is designed in twips, 20 to a point. Subtracting the heading's designed place
    // (5160, 840 twips, or 258, 42 points) from where it was found gives the page's offset, so the
    // checks do not depend on the printer's margins.
    const QPointF offset = *heading - QPointF(5160 / 20.0, 840 / 20.0);
    // at takes top before left, as the sheet's tables do, and swaps them into x = left, y = top.
    auto at = [&](int top, int left) { return words.TextAt(QPointF(left / 20.0, top / 20.0) + offset); };
    EXPECT_EQ(at(840, 5160), QStringLiteral("Halvex Modem Configuration"));
    EXPECT_EQ(at(1920, 3240), QStringLiteral("9600,N,8,1"));
    EXPECT_EQ(at(2280, 3240), QStringLiteral("Timer Ends Frame")) << "the Modem row's first preset";
    EXPECT_EQ(at(3720, 3360), QStringLiteral("929.01250 Mhz"));
    EXPECT_EQ(at(6960, 840), QStringLiteral("Modem Build Type: 6"));
    EXPECT_EQ(at(7320, 840), QStringLiteral("Serial Number: 123456"));
}

// printer.Answer is not called, so the scripted dialog has no path to give. The dialog is still
// shown once, and Files() must list nothing afterwards.
TEST_F(PrintCommandTest, ACancelledPrinterDialogPrintsNothing)
{
    ReadModem();
    form->Menu_Print_Click();
    EXPECT_EQ(printer.Shown, 1);
    EXPECT_TRUE(prompt.Boxes().isEmpty());
    EXPECT_TRUE(Files().isEmpty());
}

TEST_F(PrintCommandTest, WhatCannotBePrintedEndsInTheErrorBox)
{
    ReadModem();
    // Each case starts from this copy of what was read, so the first case's negative power does
    // not carry into the second case.
    const ModemSetting read = form->Editor().CurrentModem;
    const struct {
        const char* name;
        std::function<void(ModemSetting&)> change;
        QString pdf;
        bool dialog;  // the error comes after the printer dialog
        QString description;
    } cases[] = {
        // (The control puts a built-in radio's trim back in its range on the boxes' commit, so a
        // trim product too big for 16 bits is left to the sheet's own tests.)
        {"negative power", [](ModemSetting& m) { m.TXRadio.txpower = -5; }, pdf, false,
         QStringLiteral("Invalid procedure call or argument")},
        {"a printer that cannot start", [](ModemSetting&) {}, PathIn(QStringLiteral("gone/sheet.pdf")), true,
         QStringLiteral("Printer error: '%1' could not be started.").arg(PathIn(QStringLiteral("gone/sheet.pdf")))},
    };
    // prompt and printer are cleared for each case, so Boxes().last() and Shown describe only that
    // case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->Editor().CurrentModem = read;
        c.change(form->Editor().CurrentModem);
        prompt.Clear();
        printer.Clear();
        printer.Answer(c.pdf);
        form->Menu_Print_Click();
        ASSERT_FALSE(prompt.Boxes().isEmpty());
        const ScriptedPrompt::Box& box = prompt.Boxes().last();
        EXPECT_EQ(box.Title, QStringLiteral("Error Occured"));
        EXPECT_EQ(box.Icon, MsgIcon::Critical);
        EXPECT_EQ(box.Text, c.description);
        // A negative power fails before the dialog, so Shown is 0. The printer that cannot start
        // fails after the dialog has given its path, so Shown is 1.
        EXPECT_EQ(printer.Shown, c.dialog ? 1 : 0);
        EXPECT_TRUE(Files().isEmpty());
    }
}

TEST_F(PrintCommandTest, MarkupInAConfigurationFileIsShownAndPrintedAsItsCharacters)
{
    ReadModem();
    // Six characters at most, as the modem holds a serial number.
    form->Editor().CurrentModem.SerialNo = QStringLiteral("<b>12");
    // Firmware text with an HTML tag, to check that it too is shown as plain characters.
    form->Editor().CurrentModem.Firmware = QStringLiteral("3.1<img src=\"x.png\">");
    const QString file = PathIn(QStringLiteral("markup.mdb"));
    // Saving, reloading and opening the file makes the markup come from the file, not from the
    // values set in memory.
    SaveAs(file);
    Reload();
    Open(file);
    ASSERT_EQ(form->Editor().CurrentModem.SerialNo, QStringLiteral("<b>12"));

    // Status bar panels 2 and 3 must show their text as plain characters. A QLabel in auto text
    // mode would render <b> as bold and hide the tag.
    for (const QLabel* panel : {Ui().StatusBar1[2], Ui().StatusBar1[3]}) {
        SCOPED_TRACE(panel->text().toStdString());
        EXPECT_TRUE(ShownAsText(panel));
    }
    EXPECT_EQ(Ui().StatusBar1[2]->text(), QStringLiteral("Serial Number: <b>12"));

    printer.Answer(pdf);
    form->Menu_Print_Click();
    EXPECT_TRUE(prompt.Boxes().isEmpty()) << prompt.Texts().join('|').toStdString();
    const PdfWords words(pdf);
    ASSERT_TRUE(words.Error().isEmpty()) << words.Error().toStdString();
    // The PDF must hold the literal tags as well, both in the serial number and in the firmware
    // text.
    EXPECT_TRUE(words.AllText().contains(QStringLiteral("Serial Number: <b>12"))) << words.AllText().toStdString();
    EXPECT_TRUE(words.AllText().contains(QStringLiteral("Rev.: 3.1<img src=\"x.png\">"))) << words.AllText().toStdString();
}
