#pragma once

#include "core/messages/Text.h"

#include <chrono>
#include <functional>

namespace tbdm {

// How long a run waits for a lock that another program holds: a person is told after
// noticeAfter why nothing happens, and the run gives up after giveUpAfter.
struct LockWaitTimes {
    std::chrono::milliseconds noticeAfter{1000};
    std::chrono::milliseconds giveUpAfter{10000};
    std::chrono::milliseconds retryEvery{50};
};

// Calls tryLock until it returns true (taken, or no lock to be had) or the time is up (false).
// Once noticeAfter has passed, notice goes to the observer of waits, once.
bool WaitForLock(const std::function<bool()>& tryLock, const Text& notice, const LockWaitTimes& times = {});

// While it lives, notes of waits go to observer (a command-line program prints them on
// standard error); without one they go nowhere. Restores the previous observer when it ends.
class ScopedWaitObserver {
public:
    explicit ScopedWaitObserver(std::function<void(const Text&)> observer);
    ~ScopedWaitObserver();
    ScopedWaitObserver(const ScopedWaitObserver&) = delete;
    ScopedWaitObserver& operator=(const ScopedWaitObserver&) = delete;

private:
    std::function<void(const Text&)> m_previous;
};

} // namespace tbdm
