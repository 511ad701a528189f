/*
 * Maps each Severity to its lower-case name through one table indexed by the enum's value, and
 * back by a linear search of that table.
 */
#include "core/findings/Severity.h"

#include <array>

namespace tbdm {

namespace {

// The order must match Error, Warning, Notice.
constexpr std::array<std::string_view, kSeverityCount> kSeverityNames = {"error", "warning", "notice"};

} // namespace

std::string_view SeverityName(Severity severity)
{
    return kSeverityNames[static_cast<std::size_t>(severity)];
}

std::optional<Severity> ParseSeverity(std::string_view name)
{
    // The comparison is exact, so "Error" gives nothing.
    for (std::size_t i = 0; i < kSeverityCount; ++i) {
        if (kSeverityNames[i] == name)
            return static_cast<Severity>(i);
    }
    return std::nullopt;
}

} // namespace tbdm
