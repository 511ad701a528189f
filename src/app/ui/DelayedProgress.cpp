#include "app/ui/DelayedProgress.h"

namespace tbdm::app {

bool DelayedProgress::Due(Clock::time_point now)
{
    if (!m_start)
        m_start = now;
    if (!m_due)
        m_due = now - *m_start >= m_delay;
    return m_due;
}

void DelayedProgress::Restart()
{
    m_start.reset();
    m_due = false;
}

} // namespace tbdm::app
