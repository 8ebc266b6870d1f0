// The About box: the program's version and the database's version, release and
// date, shown afresh each time from the record the main window loaded.
#include "AboutForm.h"
#include "DatabaseFolder.h"
#include "ProgramFixture.h"
#include "WindowWatch.h"

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

namespace {

// The texts of one showing of the box, filled by OpenAbout in field order from one brace list; all
// of them stay empty if the box never appears.
struct AboutTexts {
    QString title, version, dbVersion, dbRelease, dbDate, web, ok;
};

class AboutBoxTest : public ProgramFixture {
protected:
    // Opens the box from the Help menu, reads it and presses OK.
    AboutTexts OpenAbout()
    {
        AboutTexts shown;
        // The watch is created before the menu action fires, so it sees the showing that the
        // trigger causes. Its callback reads every text and then closes the box.
        WindowWatch watch(clock, QStringLiteral("AboutForm"));
        watch.OnShown = [&](QWidget* window) {
            // Looks up a label by object name and reads it at once, so each named label must exist
            // on the box.
            auto text = [window](const char* name) {
                return window->findChild<QLabel*>(QString::fromLatin1(name))->text();
            };
            shown = {window->windowTitle(), text("VersionLabel"), text("DBVersion"), text("DBRelease"),
                     text("DBDate"),         text("WWWAddress"),   window->findChild<QPushButton*>("OK")->text()};
            // Pressing OK is what closes the box, and the Hidden check below depends on it.
            window->findChild<QPushButton*>("OK")->click();
        };
        // Triggering the Help menu's action follows the same path as choosing About from the menu.
        form->findChild<QAction*>(QStringLiteral("Menu_About"))->trigger();
        EXPECT_TRUE(watch.Shown().Seen);
        EXPECT_TRUE(watch.Hidden().Seen);
        return shown;
    }
};

TEST_F(AboutBoxTest, TheBoxShowsTheVersionsAndTheSameValuesEachTime)
{
    ASSERT_TRUE(Load());
    const AboutTexts first = OpenAbout();
    EXPECT_EQ(first.title, "Halvex Programmer") << "the box has no caption of its own";
    EXPECT_EQ(first.version, "Version 3.4.5 August 2004");
    EXPECT_EQ(first.dbVersion, "Database Version: 3");
    EXPECT_EQ(first.dbRelease, "Database Release: 3.4");
    // The date is formatted in the system locale's short format, so the check holds in whatever
    // locale the test runs.
    EXPECT_EQ(first.dbDate,
              QStringLiteral("DB Created On: ") + QLocale::system().toString(QDate(2004, 8, 16), QLocale::ShortFormat));
    EXPECT_TRUE(first.web.startsWith("Please check our web page \"")) << first.web.toStdString();
    EXPECT_TRUE(first.web.endsWith("\" for most current programmer information")) << first.web.toStdString();
    // Both ends already match, so a text longer than the two fixed parts joined means there is a
    // non-empty address between the quotes.
    EXPECT_GT(first.web.size(), QString("Please check our web page \"\" for most current programmer information").size());
    EXPECT_EQ(first.ok, "&OK");
    // Unloaded after use.
    EXPECT_EQ(form->findChild<AboutForm*>(), nullptr);

    // After a Read has run its own queries the box reads the same loaded record.
    ASSERT_TRUE(ReadModem());
    const AboutTexts second = OpenAbout();
    EXPECT_EQ(second.version, first.version);
    EXPECT_EQ(second.dbVersion, first.dbVersion);
    EXPECT_EQ(second.dbRelease, first.dbRelease);
    EXPECT_EQ(second.dbDate, first.dbDate);
    // No message box may appear during either opening.
    EXPECT_TRUE(prompt.Boxes().isEmpty());
}

TEST_F(AboutBoxTest, AFieldWithoutAValueAddsNothing)
{
    // The copied database is changed and pointed to before Load, so the program loads a record
    // whose Release and Date are null.
    DatabaseFolder folder;
    folder.Run({QStringLiteral("update Version set Release=NULL, \"Date\"=NULL")});
    seams.dataDir = folder.Path();
    ASSERT_TRUE(Load());
    const AboutTexts shown = OpenAbout();
    EXPECT_EQ(shown.dbVersion, "Database Version: 3");
    EXPECT_EQ(shown.dbRelease, "Database Release: ");
    EXPECT_EQ(shown.dbDate, "DB Created On: ");
    // The form is dropped while the folder still exists, before the folder goes out of scope at
    // the end of the test.
    form.reset();
}

}  // namespace
