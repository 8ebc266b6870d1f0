// The main window's Start Wizard command around the wizard: the backup, the
// modal run, the control's verdict on the result, the restore of a refused one,
// and a fault of the wizard's database that leaves the program running with the
// configuration as it was.
#include "QtPrinting.h"
#include "NumericBox.h"
#include "SettingFields.h"
#include "StartModule.h"
#include "ToolFixture.h"
#include "VellModem.h"
#include "WizardDb.h"
#include "WizardForm.h"

#include <QAction>
#include <QApplication>
#include <QToolBar>
#include <QToolButton>

#include <functional>

namespace {

const QString Incompatible = QStringLiteral(
    "The Wizard's Configuration is imcompatible with your modem, press Ok to Restore Old Configuration.");
const QString Frequencies = QStringLiteral("Wizard will not change Tx and Rx frequencies, \nplease check your required "
                                           "Tx and Rx frequencies before writing to the radio.");

class WizardCommandTest : public ToolFixture {
protected:
    void SetUp() override
    {
        // Every test starts from a read modem with the editors on and an empty prompt record.
        ASSERT_TRUE(Load());
        ASSERT_TRUE(Read()) << prompt.Texts().join(" | ").toStdString();
        prompt.Clear();
    }

    // The first page for the built-in type 6, with a preset button.
    void PresetPage(int setId)
    {
        // As the page tests show for StartUp, build types 6 through 7 open page 3; the button
        // placed there leads to preset setId.
        db.StartUp(6, 7, 3);
        db.Page(3);
        db.Button(3, 1, 2, setId);
    }
    // The Start Wizard command, pressing the wizard's first button when it is up.
    void RunWizard()
    {
        WithModal([this] { form->Menu_Wizard_Click(); },
                  [](QWidget* window) {
                      EXPECT_EQ(window->objectName(), "WizardForm");
                      // ButtonArray(0) is the first button element, the one the preset page puts
                      // its button in.
                      window->findChild<QToolButton*>(QStringLiteral("ButtonArray(0)"))->click();
                  });
        QApplication::processEvents();
    }
    bool EditorsOn() const
    {
        const MainControls ui(*form);
        // Both the TXDelay editor and the TWRadio write action must be enabled for the editors to
        // count as on.
        return ui.TXDelay->isEnabled() && ui.Toolbar1->findChild<QAction*>("TWRadio")->isEnabled();
    }

    // Tests write the wizard's tables in the fixture's data folder, which the program reads the
    // wizard from.
    WizardDb db{DataFolder()};
};

TEST_F(WizardCommandTest, AnAcceptedPresetIsShownWithTheEditorsOn)
{
    PresetPage(11);
    // Only PortAISSLip is overridden, to 0; without it the preset is the refused one of the next
    // test.
    db.Preset(11, {{"PortAISSLip", "0"}});
    RunWizard();
    EXPECT_EQ(prompt.Texts(), QStringList{Frequencies});
    EXPECT_EQ(form->Editor().CurrentModem.PortA.CommSpeed, 3);
    EXPECT_EQ(form->Editor().CurrentModem.TXRadio.TXDelay, 35);
    EXPECT_EQ(form->Editor().CurrentModem.RSSI, -97);
    EXPECT_TRUE(EditorsOn());
    EXPECT_EQ(Ui().TXDelay->text(), "35");
    EXPECT_EQ(Ui().PTTTime->text(), "45");
    EXPECT_EQ(Ui().RSSI->text(), "-97");
    EXPECT_FALSE(form->Wizard().isVisible());
}

TEST_F(WizardCommandTest, ARefusedPresetIsUndoneWithItsMessage)
{
    // The base preset puts port A into SLIP with XON/XOFF flow control, which no modem takes.
    PresetPage(11);
    db.Preset(11);
    const QStringList before = SettingFields::Lines(form->Editor().CurrentModem);
    RunWizard();
    // Exactly two boxes, in this order: the frequencies warning comes first even when the preset
    // is then refused.
    ASSERT_EQ(prompt.Boxes().size(), 2) << prompt.Texts().join(" | ").toStdString();
    EXPECT_EQ(prompt.Boxes()[0].Text, Frequencies);
    EXPECT_EQ(prompt.Boxes()[1].Text, Incompatible);
    EXPECT_EQ(prompt.Boxes()[1].Buttons, MsgButtons::OK);
    EXPECT_EQ(prompt.Boxes()[1].Title, StartModule::ApplicationTitle);
    // Every field of the configuration matches the copy taken before the run, so the refused
    // preset is fully undone.
    EXPECT_EQ(SettingFields::Lines(form->Editor().CurrentModem), before);
    const MainControls ui(*form);
    const ModemSetting& current = form->Editor().CurrentModem;
    // The controls are reloaded too, showing the restored values rather than the preset's.
    EXPECT_EQ(ui.TXDelay->text(), QString::number(current.TXRadio.TXDelay)) << "the old values shown";
    EXPECT_EQ(ui.RSSI->text(), QString::number(current.RSSI));
    EXPECT_TRUE(EditorsOn());
}

TEST_F(WizardCommandTest, AFaultOfTheWizardsDatabaseLeavesTheProgramAndTheConfiguration)
{
    const struct {
        const char* name;
        std::function<void(WizardDb&)> fill;
        bool press;
        QString text;
    } cases[] = {
        {"no first page for the build type", [](WizardDb& d) { d.StartUp(60, 69, 3); }, false,
         QStringLiteral("Fatal Error has occured in the application,please report Error W0 to Orvane Sypheral")},
        {"a first page that is not there", [](WizardDb& d) { d.StartUp(6, 7, 8); }, false,
         QStringLiteral("Fatal Error has occured in the application,please report Error W8 to Orvane Sypheral")},
        {"a preset that is not there",
         [](WizardDb& d) {
             d.StartUp(6, 7, 3);
             d.Page(3);
             d.Button(3, 1, 2, 77);
         },
         true, QStringLiteral("Fatal Error has occured in the application,please report Error S3 to Orvane Sypheral")},
        {"a preset with a Null",
         [](WizardDb& d) {
             d.StartUp(6, 7, 3);
             d.Page(3);
             d.Button(3, 1, 2, 77);
             d.Preset(77, {{"PortAISSLip", "0"}, {"RSSI", "NULL"}});
         },
         true, QStringLiteral("Fatal Error has occured in the application,please report Error S3 to Orvane Sypheral")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from empty wizard tables, so rows of an earlier case cannot satisfy a
        // later one.
        db.Run({"DELETE FROM startuppage", "DELETE FROM pages", "DELETE FROM item", "DELETE FROM WizardSetting"});
        c.fill(db);
        prompt.Clear();
        const QStringList before = SettingFields::Lines(form->Editor().CurrentModem);
        if (c.press) {
            RunWizard();
        } else {
            // These faults come before any modal window appears, so the command is called
            // directly; WithModal would report that no modal window came up.
            form->Menu_Wizard_Click();
            EXPECT_FALSE(form->Wizard().isVisible()) << "closed";
        }
        EXPECT_EQ(prompt.Texts(), QStringList{c.text});
        EXPECT_TRUE(form->Wizard().Failed());
        // The wizard marks itself failed, yet the program keeps running and nothing reached the
        // seams' end call.
        EXPECT_FALSE(form->Ended());
        EXPECT_TRUE(ends.isEmpty());
        EXPECT_EQ(SettingFields::Lines(form->Editor().CurrentModem), before);
        EXPECT_TRUE(EditorsOn());
    }
    // And the wizard works again once its database is right.
    db.Run({"DELETE FROM startuppage", "DELETE FROM pages", "DELETE FROM item", "DELETE FROM WizardSetting"});
    PresetPage(11);
    db.Preset(11, {{"PortAISSLip", "0"}});
    prompt.Clear();
    RunWizard();
    EXPECT_EQ(prompt.Texts(), QStringList{Frequencies});
    EXPECT_EQ(form->Editor().CurrentModem.PTTTimeout, 45);
}

TEST_F(WizardCommandTest, TheWizardWaitsForAWorkingModemAndForAnyRunningCommand)
{
    PresetPage(11);
    db.Preset(11, {{"PortAISSLip", "0"}});
    // While busy the command does nothing; after that, with the modem not working, it does nothing
    // either.
    form->Editor().setBusy(true);
    form->Menu_Wizard_Click();
    form->Editor().setBusy(false);
    form->Editor().VellModem1.setWorking(false);
    form->Menu_Wizard_Click();
    EXPECT_TRUE(prompt.Boxes().isEmpty());
    // Neither call created the wizard window, and no message box came up.
    EXPECT_FALSE(form->findChild<QWidget*>(QStringLiteral("WizardForm"))) << "never loaded";
}

}  // namespace
