/*
 * Reads local calendar time through localtime_r into a struct this call owns.
 */
#include "core/platform/LocalTime.h"

namespace tbdm {

std::tm LocalTime(std::time_t moment)
{
    std::tm local{};
    localtime_r(&moment, &local);
    return local;
}

} // namespace tbdm
