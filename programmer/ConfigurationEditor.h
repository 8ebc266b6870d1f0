#pragma once

#include "ModemSetting.h"
#include "RadioSpec.h"

#include <functional>

class DataControl;
class EditorWindow;
class HeldEvents;
class Prompt;
class RuntimeError;
class VellModem;

// The configuration being edited, shared by the main window and its dialogs:
// the edit pattern (back up, change, have the control validate, roll back a
// refusal), where the configuration came from, whether a modem operation is
// running, and the control and message boxes the edits talk through.
class ConfigurationEditor {
public:
    ConfigurationEditor(VellModem& control, Prompt& prompt, HeldEvents& events, const DataControl& modemData,
                        EditorWindow& window);
    ConfigurationEditor(const ConfigurationEditor&) = delete;
    ConfigurationEditor& operator=(const ConfigurationEditor&) = delete;

    ModemSetting CurrentModem;
    ModemSetting BackupModem;
    // The configuration came from a file, not from the modem.
    bool FromFile = false;
    // The display is being set: its handlers neither back up nor validate.
    bool SettingPage = false;
    // A change was refused since Write last committed every box: the write does not go ahead.
    bool StopWrite = false;
    RadioSpec RadSpec;

    // The control, and the current modem's row of the database.
    VellModem& VellModem1;
    const DataControl& ModemData;

    // The edit pattern: Backup before a change, Validate after it.
    void Backup();
    void Validate();
    // Puts the backup back.
    void Restore();
    // Has the control check the configuration; an error is shown and counts as a
    // refusal. True when refused.
    bool Refused(bool displayError);
    // Runs a call on the control: an error that escapes it is shown and ends the
    // command, never the program. False when it failed.
    bool Guarded(const std::function<void()>& call);

    // Fills the port's packet values from the database's packet PacketID.
    void SetPacket(PortSetting& Port, int16_t& PacketID);

    // A modem operation is running: everything that talks to the modem, and
    // whatever could disturb it, waits.
    bool Busy() const { return busy_; }
    void setBusy(bool busy);
    // Busy, or no longer, with the window left as it is: its editors stay on.
    void MarkBusy(bool busy) { busy_ = busy; }

    Prompt& MessagePrompt() const { return prompt_; }
    // Held once the program ends under its windows; shared with the control.
    HeldEvents& Events() const { return events_; }
    // A database, file or control error, shown under "Error Occured".
    void ShowError(const RuntimeError& error) const;

private:
    Prompt& prompt_;
    HeldEvents& events_;
    EditorWindow& window_;
    bool busy_ = false;
};
