// Texts that come from a modem or a configuration file are shown as their
// characters, even when they look like markup.
#include "DisplayFixture.h"
#include "ShownAsText.h"
#include "SimProfile.h"

#include <QApplication>
#include <QLabel>

namespace {

// Each test puts texts that look like markup into the form and checks that the labels hold them
// character for character.
class ShownDataTest : public DisplayFixture {
protected:
    void ExpectEveryLabelShownAsText() const
    {
        // Every QLabel under the form is swept, not only the ones a test names, so a label filled
        // elsewhere from the same data is also caught; a failure names the label and quotes its
        // text.
        for (const QLabel* label : form->findChildren<QLabel*>())
            EXPECT_TRUE(ShownAsText(label)) << label->objectName().toStdString() << ": " << label->text().toStdString();
    }
};

}  // namespace

TEST_F(ShownDataTest, AModemsFirmwareReplyIsShownAsItsCharacters)
{
    SimProfile profile = SimProfile::Load(SIM_PROFILES_DIR "/default.profile");
    // The reply carries an img tag, which would draw as an image if the label treated its text as
    // markup.
    profile.Firmware = "3.1<img src=\"x.png\">";
    modem = SimModem(profile);
    // If the read fails, every prompt text is printed, joined by " | ", so the cause shows.
    ASSERT_TRUE(ReadModem()) << prompt.Texts().join(" | ").toStdString();

    // The reply reaches the editor's model unchanged, quotes and angle brackets included.
    EXPECT_EQ(form->Editor().CurrentModem.Firmware, QStringLiteral("3.1<img src=\"x.png\">"));
    EXPECT_EQ(Ui().StatusBar1[3]->text(), QStringLiteral("Modem Firmware Rev.: 3.1<img src=\"x.png\">"));
    ExpectEveryLabelShownAsText();
}

TEST_F(ShownDataTest, SerialsAndFirmwaresOfAConfigurationAreShownAsTheirCharacters)
{
    // Each of the six text fields gets a different tag, so a label showing the wrong field fails
    // its own check.
    Show([](ModemSetting& m) {
        m.ModemType = 39;
        m.ExtRF = true;
        m.HDX = false;
        m.SerialNo = QStringLiteral("<b>394011</b>");
        m.Firmware = QStringLiteral("3.1<br>");
        m.TXRadio.Firmware = QStringLiteral("<i>1.4</i>");
        m.TXRadio.SerialNo = QStringLiteral("<img src=\"tx.png\">");
        m.RXRadio.Firmware = QStringLiteral("<font color=red>1.5</font>");
        m.RXRadio.SerialNo = QStringLiteral("<u>451008</u>");
    });
    const struct {
        const QLabel* label;
        const char* text;
    } shown[] = {
        {Ui().StatusBar1[2], "Serial Number: <b>394011</b>"},
        {Ui().StatusBar1[3], "Modem Firmware Rev.: 3.1<br>"},
        {Ui().StatusBar1[4], "TX Radio Firmware Rev.: <i>1.4</i>"},
        {Ui().StatusBar1[5], "RX Radio Firmware Rev.: <font color=red>1.5</font>"},
        {Ui().TXSerial, "<img src=\"tx.png\">"},
        {Ui().RXSerial, "<u>451008</u>"},
    };
    for (const auto& s : shown) {
        // The expected text names which of the six labels failed.
        SCOPED_TRACE(s.text);
        // QString::fromLatin1 is enough because every expected text here is plain ASCII.
        EXPECT_EQ(s.label->text(), QString::fromLatin1(s.text));
        EXPECT_TRUE(ShownAsText(s.label));
    }
    ExpectEveryLabelShownAsText();
}
