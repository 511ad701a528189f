#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tbdm {

// How much a finding of the full check matters: an error stops the conversion, a warning
// converts but is almost surely wrong or refused by a filing authority, a notice is worth a
// look. Ordered from the gravest.
enum class Severity : std::uint8_t { Error, Warning, Notice };

inline constexpr std::size_t kSeverityCount = 3;

// "error", "warning" or "notice".
std::string_view SeverityName(Severity severity);

// The severity a name gives, as SeverityName spells it.
std::optional<Severity> ParseSeverity(std::string_view name);

} // namespace tbdm
