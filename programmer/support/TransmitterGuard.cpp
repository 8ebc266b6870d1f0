#include "TransmitterGuard.h"

#include "EndingTask.h"

#include <atomic>

namespace {

// Read by the Ctrl+Z handler: ready before main, nothing made on first use.
constinit std::atomic<bool> armed{false};
static_assert(std::atomic<bool>::is_always_lock_free);

EndingTask& release()
{
    static EndingTask& task = EndingTask::Create();
    return task;
}

}  // namespace

void TransmitterGuard::Arm(HeldEvents& events, std::function<void()> releaseIt)
{
    release().Arm(events, std::move(releaseIt));
    armed = true;
}

void TransmitterGuard::Disarm()
{
    armed = false;
    release().Disarm();
}

bool TransmitterGuard::Armed() { return armed; }

void TransmitterGuard::ReleaseNow()
{
    armed = false;
    release().RunNow();
}
