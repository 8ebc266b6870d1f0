// Saving and opening configuration files, the recent files, and the sample configuration.
#include "MainForm.h"

#include "ConfigurationEditor.h"
#include "ConfigurationFile.h"
#include "QtFileDialogs.h"
#include "RuntimeError.h"
#include "SaveName.h"
#include "SettingDomain.h"
#include "StartModule.h"
#include "VellModem.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

namespace {

// The save filter is a single caption and its pattern, split by "|", so the save dialog offers
// only that kind of file.
const QString SaveFilter = QStringLiteral("Microsoft Access(*.mdb)|*.mdb");
// Caption and pattern fields alternate, each pair being one choice: the first lists both kinds at
// once with their patterns joined by ";", and the last lets any file be picked.
const QString OpenFilter = QStringLiteral("Microsoft Access(*.mdb) & Dat Files(*.dat)|*.mdb;*.dat") +
                           QStringLiteral("|Microsoft Access(*.mdb)|*.mdb") +
                           QStringLiteral("|Dat Files(*.dat)|*.dat|All File|*.*");

}  // namespace

// Only items 1 to 4 are connected, since buildMenus leaves Menu_FileName[0] null; the numbers
// match those of RecentFiles and openRecentFile.
void MainForm::connectFileHandlers()
{
    connect(Menu_FileName[1], &QAction::triggered, this, [this] { Menu_FileName1_Click(); });
    connect(Menu_FileName[2], &QAction::triggered, this, [this] { Menu_FileName2_Click(); });
    connect(Menu_FileName[3], &QAction::triggered, this, [this] { Menu_FileName3_Click(); });
    connect(Menu_FileName[4], &QAction::triggered, this, [this] { Menu_FileName4_Click(); });
}

// Dialogs injected through seams_ come first; otherwise the Qt ones are created on first use and
// kept in ownFileDialogs_, so later calls return that same object.
FileDialogs& MainForm::fileDialogs()
{
    if (seams_.files) return *seams_.files;
    if (!ownFileDialogs_) ownFileDialogs_ = std::make_unique<QtFileDialogs>(this);
    return *ownFileDialogs_;
}

QString MainForm::dialogFolder() const
{
    // "1" is the value of a folder never chosen.
    return InitDir == QLatin1String("1") ? QDir::homePath() : InitDir;
}

void MainForm::Menu_Save_Click()
{
    // A save needs no read, write or power test under way, a working modem control, and the
    // toolbar's "TSave" command enabled; boxesHoldValues must then accept what the boxes hold.
    if (editor_->Busy() || !editor_->VellModem1.Working() || !commandEnabled("TSave")) return;
    ResetAllText();
    if (!boxesHoldValues()) return;
    const std::optional<QString> chosen = fileDialogs().GetSaveFileName({dialogFolder(), dialogFileName_, SaveFilter});
    if (!chosen) return;

    const SaveName target(*chosen);
    // The folder is remembered before the name is checked, so the next dialog opens there even
    // when this save is refused.
    InitDir = target.Folder();
    // A file name with nothing before its first ".", such as ".mdb", leaves Name empty, and
    // nothing is written.
    if (target.Name().isEmpty()) {
        prompt_->Show(QStringLiteral("\"%1\" cannot be saved: a configuration file needs a name before the first "
                                     "\".\" of its file name.")
                          .arg(QFileInfo(*chosen).fileName()),
                      StartModule::ApplicationTitle, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // The dialog asked only about the file chosen, not about the one the name is cut to.
    const QFileInfo written(target.Path());
    // A link is replaced too, also one that names nothing.
    if (!target.IsChosenFile() && (written.exists() || written.isSymLink()) &&
        prompt_->Show(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(target.Path()),
                      StartModule::ApplicationTitle, MsgButtons::YesNo, MsgIcon::Exclamation) != MsgResult::Yes)
        return;

    // The base, without extension, is stored before writing, so a failed write still keeps it;
    // Menu_Open turns it back into a file through SaveName::ListedFile.
    dialogFileName_ = target.Base();
    try {
        ConfigurationFile::Write(editor_->CurrentModem, target.Path());
    } catch (const RuntimeError& error) {
        // A failed write is shown, and the method returns before the recent list or the display
        // changes.
        ShowError(error);
        return;
    }
    // The recent entry is the base too, which openRecentFile resolves with ListedFile.
    AddOldFileList(target.Base());
    SetDisplay();
}

void MainForm::Menu_Open_Click()
{
    if (editor_->Busy()) return;
    // After a Save the name is the path without extension: the file it stands for opens.
    const std::optional<QString> path =
        fileDialogs().GetOpenFileName({dialogFolder(), SaveName::ListedFile(dialogFileName_), OpenFilter});
    if (!path) return;
    // Unlike a Save, this keeps the full path as chosen, both as the next dialog's name and as the
    // recent entry.
    dialogFileName_ = *path;
    InitDir = QFileInfo(*path).path();
    // ReadFromDatFile shows its own RuntimeError failures, so the file enters the recent list even
    // when its configuration was rejected.
    ReadFromDatFile(*path);
    AddOldFileList(*path);
}

void MainForm::Menu_FileName1_Click() { openRecentFile(1); }
void MainForm::Menu_FileName2_Click() { openRecentFile(2); }
void MainForm::Menu_FileName3_Click() { openRecentFile(3); }
void MainForm::Menu_FileName4_Click() { openRecentFile(4); }

void MainForm::openRecentFile(int index)
{
    // An unused entry has no menu item to choose.
    if (editor_->Busy() || RecentFiles[index] == QLatin1String("1")) return;
    // The entry itself goes back into the list, not the file that ListedFile resolves it to.
    const QString entry = RecentFiles[index];
    ReadFromDatFile(SaveName::ListedFile(entry));
    AddOldFileList(entry);
}

void MainForm::ReadFromDatFile(const QString& Filename)
{
    try {
        ConfigurationFile file = ConfigurationFile::Open(Filename);
        // A file without a format version is taken as written by a newer program. It is closed,
        // the modem control stops working, and the screen stays disabled until a later read passes
        // showFileConfiguration.
        if (!file.HasFormatVersion()) {
            file.Close();
            MsgBox(QStringLiteral("The Configuration File selected has been created by a newer version of ") +
                       StartModule::ProgramTitle + QStringLiteral(".  Contact ") + StartModule::ContactName,
                   MsgButtons::OK);
            editor_->VellModem1.setWorking(false);
            configurationRejected_ = true;
            DisableScreen();
            return;
        }
        // Read fills CurrentModem and RadSpec in place, so a throw partway through leaves a mix of
        // old and new values behind.
        file.Read(editor_->CurrentModem, editor_->RadSpec);
        file.Close();
        showFileConfiguration();
    } catch (const RuntimeError& error) {
        ShowError(error);
        editor_->VellModem1.setWorking(false);
        // Nothing half-read stays open to edits.
        configurationRejected_ = true;
        DisableScreen();
    }
}

void MainForm::ReadFromDefFile(const QString& Filename)
{
    // Nothing is caught here: unlike ReadFromDatFile, an error from opening or reading reaches the
    // caller.
    ConfigurationFile file = ConfigurationFile::Open(Filename);
    file.ReadDefaults(editor_->CurrentModem, editor_->RadSpec);
    file.Close();
    showFileConfiguration();
}

void MainForm::showFileConfiguration()
{
    // The control gets copies: nothing it does to them reaches the configuration.
    int16_t modemType = editor_->CurrentModem.ModemType;
    int16_t txRadio = editor_->CurrentModem.TXRadio.RadioType;
    int16_t rxRadio = editor_->CurrentModem.RXRadio.RadioType;
    // The modem control is rebuilt for the three types before the settings are checked against it.
    editor_->VellModem1.CreatModem(modemType, txRadio, rxRadio);
    editor_->FromFile = true;
    bool displayError = false;
    // A value that no setting of the modem stands for breaks the rules before any rule is asked.
    const bool held = SettingDomain::Outside(editor_->CurrentModem).isEmpty();
    // The configuration is accepted only when no value lies outside SettingDomain and QuerySetting
    // returns false. Either failure shows the same message and leaves the screen disabled.
    if (held && !editor_->VellModem1.QuerySetting(editor_->CurrentModem, displayError)) {
        configurationRejected_ = false;
        EnableScreen();
        SetDisplay();
    } else {
        MsgBox(QStringLiteral("Error reading information from Modem, the configuration read is incorrect, press Ok "
                              "to continue."),
               MsgButtons::OK);
        configurationRejected_ = true;
        DisableScreen();
    }
}

// Puts fixed values into both ports and the listed transmitter fields. The rest of CurrentModem
// keeps what it held, and nothing here redraws the boxes.
void MainForm::FalseRead()
{
    PortSetting& a = editor_->CurrentModem.PortA;
    a.CommSpeed = 3;
    a.DataBit = 7;
    a.Parity = 2;
    a.StopBit = 2;
    a.Packet = 1;
    a.HandShake = 2;
    PortSetting& b = editor_->CurrentModem.PortB;
    b.CommSpeed = 4;
    b.DataBit = 8;
    b.Parity = 0;
    b.StopBit = 1;
    b.Packet = 2;
    b.HandShake = 0;
    editor_->CurrentModem.TXRadio.TXFreq = 899.0;
    editor_->CurrentModem.TXRadio.txpower = 0;
    editor_->CurrentModem.PTTTimeout = 10;
    editor_->CurrentModem.TXRadio.TXDelay = 50;
    editor_->CurrentModem.TXRadio.PowerAlarm = 100;
    editor_->CurrentModem.TXRadio.PowerHL = false;
}
