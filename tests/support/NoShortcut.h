#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace tbdm {

// Settles nothing, so that every value goes through the full rules: what the conversion's
// shortcut makes is compared with what they make.
inline std::optional<std::string_view> NoShortcut(std::string_view, char, char, std::span<char, 32>)
{
    return std::nullopt;
}

} // namespace tbdm
