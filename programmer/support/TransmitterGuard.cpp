#include "TransmitterGuard.h"

#include "EndingTask.h"

namespace {

EndingTask& release()
{
    static EndingTask task;
    return task;
}

}  // namespace

void TransmitterGuard::Arm(HeldEvents& events, std::function<void()> releaseIt)
{
    release().Arm(events, std::move(releaseIt));
}

void TransmitterGuard::Disarm() { release().Disarm(); }

bool TransmitterGuard::Armed() { return release().Armed(); }

void TransmitterGuard::ReleaseNow() { release().RunNow(); }
