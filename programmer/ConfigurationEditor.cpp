/*
 * Keeps the configuration being edited and runs each edit through backup, control check and
 * rollback; calls on the control go through Guarded, so a control error becomes a message box and
 * a false result instead of an escaping exception.
 */
#include "ConfigurationEditor.h"

#include "EditorWindow.h"
#include "Prompt.h"
#include "RuntimeError.h"
#include "VellModem.h"

#include <exception>

ConfigurationEditor::ConfigurationEditor(VellModem& control, Prompt& prompt, HeldEvents& events,
                                         const DataControl& modemData, EditorWindow& window)
    : VellModem1(control), ModemData(modemData), prompt_(prompt), events_(events), window_(window)
{
}

void ConfigurationEditor::Backup()
{
    if (SettingPage) return;
    CurrentModem.BackupTo(BackupModem);
}

void ConfigurationEditor::Validate()
{
    if (SettingPage || !Refused(true)) return;
    Restore();
    window_.Redisplay();
    StopWrite = true;
}

void ConfigurationEditor::Restore() { CurrentModem.RestoreFrom(BackupModem); }

bool ConfigurationEditor::Refused(bool displayError)
{
    // Starts as refused: if the call throws, the assignment never happens, and the false from
    // Guarded forces it again.
    bool rejected = true;
    if (!Guarded([&] { rejected = VellModem1.QuerySetting(CurrentModem, displayError); })) rejected = true;
    return rejected;
}

bool ConfigurationEditor::Guarded(const std::function<void()>& call)
{
    try {
        call();
        return true;
    } catch (const RuntimeError& error) {
        ShowError(error);
    } catch (const std::exception& error) {
        // Any other standard exception is shown with number 0 and its what() text.
        ShowError(RuntimeError(0, QString::fromLocal8Bit(error.what())));
    }
    return false;
}

void ConfigurationEditor::SetPacket(PortSetting& Port, int16_t& PacketID) { window_.SetPacket(Port, PacketID); }

// Unlike MarkBusy, also passes the state to the window's ShowBusy.
void ConfigurationEditor::setBusy(bool busy)
{
    busy_ = busy;
    window_.ShowBusy(busy);
}

void ConfigurationEditor::ShowError(const RuntimeError& error) const
{
    prompt_.Show(error.Description(), QStringLiteral("Error Occured"), MsgButtons::OK, MsgIcon::Critical);
}
