/*
 * Checks DelayedProgress, which decides from the times handed to it whether a run's progress
 * should show. Its first Due call after construction or Restart starts that run's clock.
 */
#include "app/ui/DelayedProgress.h"

#include <gtest/gtest.h>

#include <vector>

namespace tbdm::app {
namespace {

using std::chrono::milliseconds;

// Each report of a run, when it comes after the run's first one, and whether the progress
// shows then; the clock is handed in, so no test waits.
TEST(DelayedProgress, ShowsOnlyOnceTheRunHasLastedTheDelayAndFromThenOn)
{
    struct Case {
        const char* name;
        milliseconds delay;
        std::vector<milliseconds> reports;
        // due[i] is the expected answer for reports[i]; the two vectors pair by index.
        std::vector<bool> due;
    };
    const Case cases[] = {
        {"a short run shows nothing", milliseconds(500),
            {milliseconds(0), milliseconds(200), milliseconds(499)}, {false, false, false}},
        {"the report at the delay opens it", milliseconds(500), {milliseconds(0), milliseconds(500)},
            {false, true}},
        {"once open it stays", milliseconds(500), {milliseconds(0), milliseconds(700), milliseconds(700)},
            {false, true, true}},
        {"no delay shows the first report", milliseconds(0), {milliseconds(0)}, {true}},
        {"the program's delay is half a second", kProgressDelay,
            {milliseconds(0), milliseconds(499), milliseconds(500)}, {false, false, true}},
    };
    const DelayedProgress::Clock::time_point start{};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh object for each case, so no run's clock carries over into the next.
        DelayedProgress progress(c.delay);
        for (std::size_t i = 0; i < c.reports.size(); ++i)
            EXPECT_EQ(progress.Due(start + c.reports[i]), c.due[i]) << "report " << i;
    }
}

TEST(DelayedProgress, ARestartStartsTheNextRunsClock)
{
    const DelayedProgress::Clock::time_point start{};
    DelayedProgress progress(milliseconds(500));
    EXPECT_FALSE(progress.Due(start));
    EXPECT_TRUE(progress.Due(start + milliseconds(600)));
    progress.Restart();
    // This is the first report after Restart, so it sets the new start at 1000; 1400 is only 400
    // ms in, and 1500 is the first report that is due.
    EXPECT_FALSE(progress.Due(start + milliseconds(1000)));
    EXPECT_FALSE(progress.Due(start + milliseconds(1400)));
    EXPECT_TRUE(progress.Due(start + milliseconds(1500)));
}

} // namespace
} // namespace tbdm::app
