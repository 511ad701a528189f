/*
 * Reads the whole text as an unsigned decimal with std::from_chars, so empty text, trailing
 * characters, signs or overflow give nothing.
 */
#include "cli/CliNumbers.h"

#include <charconv>

namespace tbdm::cli {

std::optional<std::size_t> ParseCount(std::string_view text)
{
    std::size_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return count;
}

} // namespace tbdm::cli
