#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tbdm::cli {

// A count given as an option's value: decimal digits only, no sign, no blanks; nothing when
// the text is no such number or too large to hold.
std::optional<std::size_t> ParseCount(std::string_view text);

} // namespace tbdm::cli
