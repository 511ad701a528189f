/*
 * Percent-encodes every byte that a caller-supplied predicate does not keep, and decodes such text
 * back. The decoder accepts only the upper-case digits the encoder writes.
 */
#include "core/text/PercentEscape.h"

namespace tbdm {
namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

int HexDigit(char c)
{
    const std::size_t at = kHexDigits.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

} // namespace

std::string PercentEscaped(std::string_view bytes, bool (*keep)(unsigned char))
{
    std::string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (keep(byte)) {
            text.push_back(c);
            continue;
        }
        text.push_back('%');
        // The high nibble comes first, then the low one: byte 0x0A becomes "%0A".
        text.push_back(kHexDigits[byte >> 4]);
        text.push_back(kHexDigits[byte & 0xF]);
    }
    return text;
}

std::optional<std::string> PercentUnescaped(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            bytes.push_back(text[i]);
            continue;
        }
        // Both digits must exist, so a "%" in either of the last two places fails the whole
        // decode.
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = HexDigit(text[i + 1]);
        const int low = HexDigit(text[i + 2]);
        // The digit lookup is case-sensitive, so "%2f" is rejected even though "%2F" decodes.
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<char>(high * 16 + low));
        // Skips the two digits just consumed so they are not copied as ordinary characters.
        i += 2;
    }
    return bytes;
}

} // namespace tbdm
