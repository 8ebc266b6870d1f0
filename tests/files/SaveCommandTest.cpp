// The Save command through the main window.
#include "AsNobody.h"
#include "ConfigurationFile.h"
#include "FormFixture.h"
#include "Members.h"
#include "NumericBox.h"
#include "ReadOnlyFolder.h"
#include "SqlFile.h"
#include "StartModule.h"
#include "VellModem.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

// A fixture with one helper for reading back the saved record.
class SaveCommandTest : public FormFixture {
protected:
    // Returns the one SerialNo in the file. A file with zero or several records gives "(N rows)"
    // instead, so a comparison against a serial fails with a readable count.
    QString SerialIn(const QString& path) const
    {
        const QList<QStringList> rows = SqlFile::Rows(path, QStringLiteral("select SerialNo from ModemSetting"));
        return rows.size() == 1 ? rows[0][0] : QStringLiteral("(%1 rows)").arg(rows.size());
    }
};

}  // namespace

// Save before ReadModem has run shows no dialog and no box, and writes no file.
TEST_F(SaveCommandTest, NothingHappensUntilTheControlWorks)
{
    form->Menu_Save_Click();
    EXPECT_TRUE(files.Shown.isEmpty());
    EXPECT_TRUE(prompt.Boxes().isEmpty());
    EXPECT_TRUE(Files().isEmpty());
}

// The written name is everything before the first dot plus ".mdb", so "site.a.mdb" becomes
// "site.mdb" and "cfg.dat" becomes "cfg.mdb". The recent-file list and its menu show the path
// without the extension.
TEST_F(SaveCommandTest, TheChosenNameIsSavedAsMdbAndListedWithoutExtension)
{
    ReadModem();
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {{"site.mdb", "site.mdb"}, {"site", "site.mdb"}, {"site.a.mdb", "site.mdb"}, {"cfg.dat", "cfg.mdb"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        // Removes the previous case's file, so each case lists only what it wrote.
        for (const QString& name : Files()) QFile::remove(PathIn(name));
        SaveAs(PathIn(QString::fromLatin1(c.chosen)));
        EXPECT_EQ(Files(), QStringList{QString::fromLatin1(c.written)});
        // base is the path cut at its first '.', the form that the recent-file entry and its menu
        // text use.
        const QString base = PathIn(QString::fromLatin1(c.written).section('.', 0, 0));
        EXPECT_EQ(form->RecentFile(1), base);
        EXPECT_EQ(Ui().Menu_FileName[1]->text(), QStringLiteral("&1. ") + QFileInfo(base).fileName());
        EXPECT_EQ(form->GetInitDir(), dir.path());
        // The saved record holds the serial on screen.
        EXPECT_EQ(SerialIn(base + QStringLiteral(".mdb")), form->Editor().CurrentModem.SerialNo);
        EXPECT_TRUE(prompt.Boxes().isEmpty()) << prompt.Texts().join('|').toStdString();
    }
    // After the four saves, entry 1 is cfg, the last one. Three saves of site share entry 2, and
    // unused entries hold "1".
    EXPECT_EQ(form->RecentFile(2), PathIn(QStringLiteral("site"))) << "one entry for the three names of site.mdb";
    EXPECT_EQ(form->RecentFile(3), QStringLiteral("1"));

    // The dialog: the folder and the name of the last save, the one filter.
    ASSERT_EQ(files.Shown.size(), 4);
    EXPECT_TRUE(files.Shown[0].Save);
    EXPECT_EQ(files.Shown[0].Asked.InitialFolder, QDir::homePath()) << "no folder chosen before";
    EXPECT_EQ(files.Shown[0].Asked.FileName, QString());
    EXPECT_EQ(files.Shown[0].Asked.Filter, QStringLiteral("Microsoft Access(*.mdb)|*.mdb"));
    EXPECT_EQ(files.Shown[1].Asked.InitialFolder, dir.path());
    EXPECT_EQ(files.Shown[1].Asked.FileName, PathIn(QStringLiteral("site")));
}

// A second save over the same name replaces the record, so the file holds only the new serial and
// the recent list has one entry.
TEST_F(SaveCommandTest, SavingTwiceUnderOneNameKeepsOneRecord)
{
    ReadModem();
    SaveAs(PathIn(QStringLiteral("site.mdb")));
    form->Editor().CurrentModem.SerialNo = QStringLiteral("654321");
    SaveAs(PathIn(QStringLiteral("site.mdb")));
    EXPECT_EQ(SerialIn(PathIn(QStringLiteral("site.mdb"))), QStringLiteral("654321"));
    EXPECT_EQ(Files(), QStringList{QStringLiteral("site.mdb")});
    EXPECT_EQ(RecentFiles(), (QStringList{PathIn(QStringLiteral("site")), "1", "1", "1"}));
}

// The dialog only asks about the exact name chosen. When the name written differs, for example
// "site" becoming "site.mdb", the program asks itself before replacing and obeys the answer.
TEST_F(SaveCommandTest, AFileTheDialogDidNotAskAboutIsReplacedOnlyWhenTheUserSaysSo)
{
    ReadModem();
    const QString site = PathIn(QStringLiteral("site.mdb"));
    form->Editor().CurrentModem.SerialNo = QStringLiteral("654321");
    const QString question = site + QStringLiteral(" already exists.\nDo you want to replace it?");

    const struct {
        const char* chosen;
        // std::nullopt means no box is expected, because the chosen name was already site.mdb.
        std::optional<MsgResult> answer;  // none: no question
        bool replaced;
    } cases[] = {
        {"site", MsgResult::No, false},
        {"site.a.mdb", MsgResult::No, false},
        {"site.mdb", std::nullopt, true},  // the dialog asked
        {"site", MsgResult::Yes, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        // Each case rewrites site.mdb with serial 000000, so a replacement shows as 654321.
        ConfigurationFile::Write(form->Editor().CurrentModem, site);  // a file to replace
        SqlFile::Run(site, {QStringLiteral("update ModemSetting set SerialNo='000000'")});
        prompt.Clear();
        // An answer is queued only when a question is expected.
        if (c.answer) prompt.Answer(*c.answer);
        SaveAs(PathIn(QString::fromLatin1(c.chosen)));
        if (c.answer) {
            ASSERT_EQ(prompt.Boxes().size(), 1);
            EXPECT_EQ(prompt.Boxes()[0].Text, question);
            EXPECT_EQ(prompt.Boxes()[0].Buttons, MsgButtons::YesNo);
        } else {
            EXPECT_TRUE(prompt.Boxes().isEmpty());
        }
        EXPECT_EQ(SerialIn(site), c.replaced ? QStringLiteral("654321") : QStringLiteral("000000"));
        EXPECT_EQ(Files(), QStringList{QStringLiteral("site.mdb")});
    }
}

// A name with nothing before its first dot would give an empty base name, so it is refused with a
// box. Nothing is written, and the recent list is unchanged.
TEST_F(SaveCommandTest, ANameWithNothingBeforeItsFirstDotIsRefused)
{
    ReadModem();
    for (const char* chosen : {".mdb", ".site.mdb"}) {
        SCOPED_TRACE(chosen);
        prompt.Clear();
        SaveAs(PathIn(QString::fromLatin1(chosen)));
        ASSERT_EQ(prompt.Boxes().size(), 1);
        EXPECT_EQ(prompt.Boxes()[0].Text, QStringLiteral("\"%1\" cannot be saved: a configuration file needs a name "
                                                         "before the first \".\" of its file name.")
                                              .arg(QString::fromLatin1(chosen)));
        EXPECT_EQ(prompt.Boxes()[0].Title, StartModule::ApplicationTitle);
        EXPECT_TRUE(Files().isEmpty());
        EXPECT_EQ(RecentFiles(), (QStringList{"1", "1", "1", "1"}));
    }
}

// The first click commits the refused frequency before showing the dialog, so StopWrite stays set
// and its refusal is the only box. The second click starts from a valid screen and clears
// StopWrite. Neither cancelled dialog changes the folder, the recent list or the files.
TEST_F(SaveCommandTest, ACancelledDialogRevalidatesTheBoxesAndChangesNothingElse)
{
    ReadModem();
    const QString initDir = form->GetInitDir();
    form->Editor().StopWrite = true;
    Ui().TransFreq->setText(QStringLiteral("1.5"));  // refused on its commit
    form->Menu_Save_Click();
    ASSERT_EQ(files.Shown.size(), 1);
    EXPECT_TRUE(form->Editor().StopWrite) << "the refused frequency was committed before the dialog";
    EXPECT_EQ(prompt.Boxes().size(), 1) << "only the refusal of the frequency";

    prompt.Clear();
    form->Menu_Save_Click();
    EXPECT_FALSE(form->Editor().StopWrite) << "a valid screen clears the refusal";
    EXPECT_TRUE(prompt.Boxes().isEmpty());
    EXPECT_EQ(form->GetInitDir(), initDir);
    EXPECT_EQ(RecentFiles(), (QStringList{"1", "1", "1", "1"}));
    EXPECT_TRUE(Files().isEmpty());
}

TEST_F(SaveCommandTest, AFailedSaveShowsItsErrorAndKeepsThePreviousFile)
{
    ReadModem();
    const QString folder = PathIn(QStringLiteral("cfg"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // Others may read and search dir, so the user of AsNobody can reach cfg.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                          QFile::ExeOther);
    const QString site = folder + QStringLiteral("/site.mdb");
    SaveAs(site);
    const QByteArray before = Contents(site);
    const QStringList recent = RecentFiles();
    const ModemSetting saved = form->Editor().CurrentModem;

    // The user of the test ("nobody" when the tests run as root) may write in the folder.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), AsNobody::User, AsNobody::Group), 0);
    }
    // Rights picks which permission a case removes around its save.
    enum class Rights { All, NoFolder, NoFile };
    const struct {
        const char* name;
        std::function<void(ModemSetting&)> change;
        Rights rights;
        QString description;  // a part of it
    } cases[] = {
        {"folder without write permission", [](ModemSetting& m) { m.SerialNo = "999999"; }, Rights::NoFolder,
         QStringLiteral("Cannot create the file '%1'.").arg(site)},
        {"file without write permission", [](ModemSetting& m) { m.SerialNo = "999999"; }, Rights::NoFile,
         QStringLiteral("Could not save the file '%1': Permission denied.").arg(site)},
        {"NoOfSlot 40000", [](ModemSetting& m) { m.NoOfSlot = 40000; }, Rights::All,
         "Numeric field overflow: the field 'NoOfSlot' holds -32768 to 32767, not 40000."},
        {"DiagSID1 -40000", [](ModemSetting& m) { m.DiagSID1 = -40000; }, Rights::All, "the field 'DiagSID1'"},
        {"DiagSID2 32768", [](ModemSetting& m) { m.DiagSID2 = 32768; }, Rights::All, "the field 'DiagSID2'"},
        {"TimePerSlot 70000", [](ModemSetting& m) { m.TimePerSlot = 70000; }, Rights::All, "the field 'TimePerSlot'"},
    };
    // Each case starts from the saved modem, so one case's change does not reach the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompt.Clear();
        form->Editor().CurrentModem = saved;
        c.change(form->Editor().CurrentModem);
        if (c.rights == Rights::NoFolder) {
            ReadOnlyFolder readOnly(folder);
            ASSERT_TRUE(readOnly.Active());
            SaveAs(site);
        } else if (c.rights == Rights::NoFile) {
            // Write permission is removed from the file and put back after the save. The save runs
            // as nobody because root is not held back by file modes.
            const QFile::Permissions writable = QFile::permissions(site);
            ASSERT_TRUE(QFile::setPermissions(site, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
            {
                AsNobody nobody;
                SaveAs(site);
            }
            QFile::setPermissions(site, writable);
        } else {
            SaveAs(site);
        }
        // The control's own refusals of such values come first, as the boxes commit them.
        ASSERT_FALSE(prompt.Boxes().isEmpty());
        const ScriptedPrompt::Box& error = prompt.Boxes().last();
        EXPECT_EQ(error.Title, QStringLiteral("Error Occured"));
        EXPECT_EQ(error.Icon, MsgIcon::Critical);
        EXPECT_EQ(error.Buttons, MsgButtons::OK);
        EXPECT_TRUE(error.Text.contains(c.description)) << error.Text.toStdString();
        // The error names site.mdb itself, not a side or temporary file.
        EXPECT_TRUE(error.Text.contains(QStringLiteral("'%1'").arg(site))) << "the file chosen, not a hidden one";
        EXPECT_EQ(Contents(site), before);
        // QDir::Hidden makes the check cover hidden names too, so no temporary file is left.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("site.mdb")});
        EXPECT_EQ(RecentFiles(), recent);
        EXPECT_TRUE(form->Editor().VellModem1.Working()) << "a failed save leaves the control working";
        EXPECT_TRUE(ToolEnabled("TSave"));
    }
}

// A link at site.mdb counts as an existing file. A save under another chosen name asks first. No
// keeps the link; Yes replaces the link with a regular file and leaves its target as it was, and a
// dangling link's target is not created.
TEST_F(SaveCommandTest, ALinkAtTheNameSavedToIsAskedAboutAndReplacedLikeAFile)
{
    ReadModem();
    const QString site = PathIn(QStringLiteral("site.mdb"));
    const QString elsewhere = PathIn(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkdir(elsewhere));
    const QString question = site + QStringLiteral(" already exists.\nDo you want to replace it?");
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "a link that names nothing" : "a link to a file");
        const QString target = elsewhere + QStringLiteral("/notes.txt");
        QFile::remove(site);
        QFile::remove(target);
        if (!dangling) {
            QFile notes(target);
            ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
            notes.write("keep\n");
        }
        ASSERT_TRUE(QFile::link(target, site));
        // No comes first, so the link is still there to be asked about when Yes is answered.
        for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
            prompt.Clear();
            prompt.Answer(answer);
            SaveAs(PathIn(QStringLiteral("site")));
            ASSERT_EQ(prompt.Boxes().size(), 1);
            EXPECT_EQ(prompt.Boxes()[0].Text, question);
            EXPECT_EQ(QFileInfo(site).isSymLink(), answer == MsgResult::No);
        }
        EXPECT_EQ(SerialIn(site), form->Editor().CurrentModem.SerialNo);
        EXPECT_EQ(Contents(target), dangling ? QByteArray() : QByteArray("keep\n"));
        EXPECT_EQ(QFileInfo::exists(target), !dangling);
    }
}

// 251 letters plus ".mdb" make a 255-byte name. It must save without a box and reopen through
// Menu_Open.
TEST_F(SaveCommandTest, TheLongestNameAFolderTakesIsSavedAndOpened)
{
    ReadModem();
    const QString path = PathIn(QString(251, u'n') + QStringLiteral(".mdb"));
    SaveAs(path);
    EXPECT_TRUE(prompt.Boxes().isEmpty()) << prompt.Texts().join('|').toStdString();
    EXPECT_EQ(Files(), QStringList{QFileInfo(path).fileName()});
    files.Answer(path);
    form->Menu_Open_Click();
    EXPECT_TRUE(prompt.Boxes().isEmpty()) << prompt.Texts().join('|').toStdString();
    EXPECT_TRUE(form->Editor().FromFile);
    EXPECT_EQ(SerialIn(path), form->Editor().CurrentModem.SerialNo);
}
