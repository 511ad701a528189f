/*
 * Reads local calendar time through localtime_s into a struct this call owns.
 */
#include "core/platform/LocalTime.h"

namespace tbdm {

std::tm LocalTime(std::time_t moment)
{
    std::tm local{};
    localtime_s(&local, &moment);
    return local;
}

} // namespace tbdm
