/*
 * String helpers with 1-based positions that tolerate lengths past the end. Counts at or below
 * zero give empty results, and counts past the end give the whole string or blanks instead of
 * throwing. Case folding touches only a to z.
 */
#include "core/text/TextHelpers.h"

#include <algorithm>

namespace tbdm {
namespace {

constexpr char UpperAsciiChar(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::string RepeatChar(char ch, long long n)
{
    return n > 0 ? std::string(static_cast<std::size_t>(n), ch) : std::string();
}

std::string_view LeftPart(std::string_view s, long long n)
{
    // A count beyond the length returns the whole string, so LeftPart("AB", 5) is "AB".
    if (static_cast<long long>(s.size()) < n)
        return s;
    return n > 0 ? s.substr(0, static_cast<std::size_t>(n)) : std::string_view();
}

std::string_view RightPart(std::string_view s, long long n)
{
    if (static_cast<long long>(s.size()) < n)
        return s;
    return n > 0 ? s.substr(s.size() - static_cast<std::size_t>(n)) : std::string_view();
}

std::string MidOrBlanks(std::string_view s, long long from, long long count)
{
    if (count <= 0)
        return {};
    // A range that starts before 1 or runs past the end gives blanks, not a partial slice:
    // MidOrBlanks("ABC", 2, 5) returns five spaces.
    if (from < 1 || static_cast<long long>(s.size()) < from + count - 1)
        return RepeatChar(' ', count);
    return std::string(s.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(count)));
}

std::string ZeroPad(long long width, std::string_view s)
{
    // Prepends width zeros, then keeps the last width characters. With width 3, "12" becomes
    // "00012" and then "012", and "1234" becomes "234".
    std::string padded = RepeatChar('0', width);
    padded.append(s);
    return std::string(RightPart(padded, width));
}

std::string UpperAscii(std::string_view s)
{
    std::string result(s);
    UpperAsciiInPlace(result);
    return result;
}

void UpperAsciiInPlace(std::string& s)
{
    std::transform(s.begin(), s.end(), s.begin(), UpperAsciiChar);
}

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first, so std::equal never reads past the end of b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return UpperAsciiChar(x) == UpperAsciiChar(y);
    });
}

} // namespace tbdm
