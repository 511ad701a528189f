#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tbdm {

// "%XX" (upper-case hexadecimal) for every byte that keep() does not pass as it is: how a
// settings value stays printable ASCII and how a path becomes part of a URL.
std::string PercentEscaped(std::string_view bytes, bool (*keep)(unsigned char));

// The bytes back; nothing when a "%" is not followed by two upper-case hexadecimal digits.
std::optional<std::string> PercentUnescaped(std::string_view text);

} // namespace tbdm
