#pragma once

#include <chrono>
#include <optional>

namespace tbdm::app {

// Short runs finish before anything would be readable: a run's progress shows only once the
// run has lasted this long.
inline constexpr std::chrono::milliseconds kProgressDelay{500};

// When a front end opens its progress display. The run's first report starts the clock; the
// display is due with the first report after the delay, and stays due until the run ends.
class DelayedProgress {
public:
    using Clock = std::chrono::steady_clock;

    explicit DelayedProgress(std::chrono::milliseconds delay = kProgressDelay)
        : m_delay(delay)
    {
    }

    // Called at each report of the run: whether the progress is to show now.
    bool Due(Clock::time_point now = Clock::now());
    // The run ended: the next report starts another run's clock.
    void Restart();

private:
    std::chrono::milliseconds m_delay;
    std::optional<Clock::time_point> m_start;
};

} // namespace tbdm::app
