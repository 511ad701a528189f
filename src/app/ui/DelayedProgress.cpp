#include "app/ui/DelayedProgress.h"

namespace tbdm::app {

bool DelayedProgress::Due(Clock::time_point now)
{
    if (!m_start)
        m_start = now;
    // The clock is steady, so once due the progress stays due until the run ends.
    return now - *m_start >= m_delay;
}

void DelayedProgress::Restart()
{
    m_start.reset();
}

} // namespace tbdm::app
