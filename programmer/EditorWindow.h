#pragma once

#include <cstdint>

class PortSetting;

// What the configuration editor asks of the window that shows the configuration.
class EditorWindow {
public:
    virtual ~EditorWindow() = default;

    // Shows the configuration again after a refused change was rolled back; the
    // keyboard focus stays where the user was.
    virtual void Redisplay() = 0;
    // Fills the port's packet values from the database's packet PacketID.
    virtual void SetPacket(PortSetting& Port, int16_t& PacketID) = 0;
    // A modem operation began or ended: while it runs the window takes no clicks.
    virtual void ShowBusy(bool busy) = 0;

protected:
    EditorWindow() = default;
    EditorWindow(const EditorWindow&) = default;
    EditorWindow& operator=(const EditorWindow&) = default;
};
