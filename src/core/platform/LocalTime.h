#pragma once

#include <ctime>

namespace tbdm {

// The local calendar time of moment, read safely from any thread.
std::tm LocalTime(std::time_t moment);

} // namespace tbdm
