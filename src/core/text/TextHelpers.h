#pragma once

#include <string>
#include <string_view>

// Small helpers on 8-bit texts. Positions count from 1, and no helper fails: a request
// that reaches past the end of a text gives a defined fallback instead.
namespace tbdm {

// n copies of ch; empty when n is 0 or less.
std::string RepeatChar(char ch, long long n);

// The first n characters of s when s has at least n, else s unchanged.
std::string_view LeftPart(std::string_view s, long long n);

// The last n characters of s when s has at least n, else s unchanged.
std::string_view RightPart(std::string_view s, long long n);

// count characters of s from position `from`; when s is too short, count blanks instead
// of a partial copy, so a column never silently receives a truncated text.
std::string MidOrBlanks(std::string_view s, long long from, long long count);

// s padded on the left with zeros to width; a longer s keeps only its last width characters.
std::string ZeroPad(long long width, std::string_view s);

// Removes every leading and trailing byte whose code is 32 or less. Inline, as every value
// of an extract passes through it.
inline std::string_view Trim(std::string_view s)
{
    const auto isBlankOrControl = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!s.empty() && isBlankOrControl(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlankOrControl(s.back()))
        s.remove_suffix(1);
    return s;
}

// Only the letters a to z change: the rest of an 8-bit text is not ours to interpret.
std::string UpperAscii(std::string_view s);
void UpperAsciiInPlace(std::string& s);

// "0" to "9" only: other systems' digits and the code page's superscripts are no digits here.
constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Compares two texts folding only the ASCII letters.
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);

} // namespace tbdm
