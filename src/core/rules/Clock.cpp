/*
 * Reads the current calendar year from the computer's local clock.
 */
#include "core/rules/Clock.h"

#include "core/platform/LocalTime.h"

#include <ctime>

namespace tbdm {

int SystemClock::CurrentYear() const
{
    // tm_year counts years from 1900, so 116 becomes 2016.
    return LocalTime(std::time(nullptr)).tm_year + 1900;
}

} // namespace tbdm
