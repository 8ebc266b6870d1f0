/*
 * Sets the program's branding strings and builds the main window, either directly (LoadMainForm)
 * or behind the splash and the warning dialog (Main). Main shows the splash, loads the main form,
 * then pumps events through the clock until the splash's timer ends. It then runs Warn_Form
 * modally; its Close path calls the form's Form_Unload. The main form is shown only if it has not
 * ended by then. In every path a null result means the main form ended and was deleted.
 */
#include "StartModule.h"

#include "Clock.h"
#include "ConfigurationEditor.h"
#include "MainForm.h"
#include "ProgramSeams.h"
#include "Splash.h"
#include "VellModem.h"
#include "Warn_Form.h"

#include <QCoreApplication>
#include <QDir>

void StartModule::SetStartValues()
{
    BrandingFlag = 0;
    ProgramTitle = QStringLiteral("Halvex Programmer");
    ModemFamilyName = QStringLiteral("Halvex Modem");
    DiagnosticsName = QStringLiteral("Orvane Diagnostics");
    CompanyName = QStringLiteral("Orvane Sypheral");
    ContactName = QStringLiteral("Orvane Sypheral");
    WizardDatabaseName = QStringLiteral("Wizard.mdb");
}

QString StartModule::DataFolder(const ProgramSeams& seams)
{
    // An empty dataDir falls back to the executable's folder.
    return seams.dataDir.isEmpty() ? QCoreApplication::applicationDirPath() : seams.dataDir;
}

QString StartModule::DatabasePathIn(const QString& folder)
{
    // For a folder of /opt/app this gives /opt/app/Modem.mdb.
    return QDir(folder).filePath(QStringLiteral("Modem.mdb"));
}

namespace {

// Loads the main window and hands the control its database.
MainForm* loadMainWindow(ProgramSeams& seams)
{
    auto* form = new MainForm(seams);
    form->Form_Load();
    // Form_Load can end the form itself; such a form is deleted here and the caller receives
    // nullptr.
    if (form->Ended()) {
        delete form;
        return nullptr;
    }
    form->setWindowTitle(StartModule::ProgramTitle);
    StartModule::ModemDatabasePath = StartModule::DatabasePathIn(StartModule::DataFolder(seams));
    form->Editor().VellModem1.setDatabase(StartModule::ModemDatabasePath);
    return form;
}

}  // namespace

MainForm* StartModule::LoadMainForm(ProgramSeams& seams)
{
    // This must run first, because loadMainWindow reads ProgramTitle.
    SetStartValues();
    return loadMainWindow(seams);
}

MainForm* StartModule::Main(ProgramSeams& seams, const std::function<double()>& random)
{
    SetStartValues();
    // The splash stays loaded, hidden, for the whole run.
    auto* splash = new Splash(*seams.clock);
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();

    MainForm* form = loadMainWindow(seams);
    if (!form) return nullptr;

    while (splash->Timer1Enabled()) {
        // Each wait is at most 50 ms, so the splash hides soon after its time is up. With 120 ms
        // remaining, the waits are 50, 50, then 20.
        seams.clock->ProcessEvents(std::min(splash->Timer1Remaining(), 50));
        splash->Poll();
    }
    // Handed to the main window only now: a new parent hides a window.
    splash->setParent(form, splash->windowFlags());

    Warn_Form warning(
        [form] {
            bool cancel = false;
            // The cancel flag is not read afterwards; whether the program is ending is taken from
            // form->Ended() once the dialog returns.
            form->Form_Unload(cancel);
        },
        random);
    warning.exec();
    if (form->Ended()) {
        delete form;
        return nullptr;
    }
    form->show();
    return form;
}
