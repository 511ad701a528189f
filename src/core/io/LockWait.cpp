/*
 * Polls a lock-taking callback until it succeeds or a deadline passes, telling the process-wide
 * wait observer at most once on the way. ScopedWaitObserver swaps that observer in and out under
 * the same mutex, so observers nest and each restores the one before it.
 */
#include "core/io/LockWait.h"

#include <mutex>
#include <thread>
#include <utility>

namespace tbdm {
namespace {

std::mutex observerMutex;
std::function<void(const Text&)> waitObserver;

void TellObserver(const Text& notice)
{
    // The observer runs while the mutex is held, so an observer must not create or destroy a
    // ScopedWaitObserver, which would lock this non-recursive mutex again.
    const std::lock_guard lock(observerMutex);
    if (waitObserver)
        waitObserver(notice);
}

} // namespace

bool WaitForLock(const std::function<bool()>& tryLock, const Text& notice, const LockWaitTimes& times)
{
    const auto start = std::chrono::steady_clock::now();
    bool told = false;
    while (!tryLock()) {
        const auto waited = std::chrono::steady_clock::now() - start;
        // Checked before the notice, so a giveUpAfter no longer than noticeAfter gives up without
        // any notice; with the defaults, the notice comes after about 20 retries of 50 ms.
        if (waited >= times.giveUpAfter)
            return false;
        if (!told && waited >= times.noticeAfter) {
            TellObserver(notice);
            told = true;
        }
        std::this_thread::sleep_for(times.retryEvery);
    }
    return true;
}

ScopedWaitObserver::ScopedWaitObserver(std::function<void(const Text&)> observer)
{
    const std::lock_guard lock(observerMutex);
    m_previous = std::exchange(waitObserver, std::move(observer));
}

ScopedWaitObserver::~ScopedWaitObserver()
{
    const std::lock_guard lock(observerMutex);
    waitObserver = std::move(m_previous);
}

} // namespace tbdm
