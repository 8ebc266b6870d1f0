#pragma once

#include <atomic>

// Once the program ends under its windows (the display gone, exit() from inside
// the event loop), no window event may be let through and no window can wait on
// the user: waits only sleep, message boxes go to the standard error, and the
// wait window gives up as its Cancel does. Set once; never cleared. One for each
// program, handed to the library through its context.
class HeldEvents {
public:
    void Hold();
    bool Held() const;

private:
    std::atomic<bool> held_{false};
};
