#pragma once

#include <atomic>
#include <functional>

class HeldEvents;

// Work that must be done when the program ends under its windows: exit() (the X
// server gone), a fatal Qt message or std::terminate. While armed, the work runs
// there and then, once, letting no window event through, before the process goes.
// A task outlives the exit hook that runs it: make it with Create, never on the
// stack nor as a static, whose destructor may run before the hook.
class EndingTask {
public:
    // A task that is never destroyed.
    static EndingTask& Create();

    // The events are held before the work runs.
    void Arm(HeldEvents& events, std::function<void()> work);
    void Disarm();
    // Safe to ask from a signal handler.
    bool Armed() const { return armed_; }
    // The program is ending: runs the work once, if armed.
    void RunNow();

private:
    EndingTask() = default;

    std::atomic<bool> armed_{false};
    static_assert(std::atomic<bool>::is_always_lock_free);
    std::function<void()> work_;
    HeldEvents* events_ = nullptr;
};
