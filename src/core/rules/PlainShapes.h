#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace tbdm {

// The shapes most values of amount ("C", "c") and number ("w", "#") fields have, settled
// without the readers: what the full rule of the code makes of the trimmed value, an amount
// normalised into kept; nothing where only the full rule can tell, and for every other code.
std::optional<std::string_view> PlainShapeValue(
    std::string_view value, char code, char decimalSymbol, std::span<char, 32> kept);

// An indicator of the shapes nearly every one has, which its rule accepts as it is: nothing,
// or one of the letters and digits it reads as set or not set. value is trimmed.
inline bool IsPlainIndicator(std::string_view value)
{
    if (value.empty())
        return true;
    if (value.size() != 1)
        return false;
    switch (value.front()) {
    case 'X':
    case 'x':
    case 'Y':
    case 'y':
    case 'T':
    case 't':
    case '1':
    case 'N':
    case 'n':
    case 'F':
    case 'f':
    case '0':
        return true;
    default:
        return false;
    }
}

// A USPS delivery point of the shape nearly every one has, which its rule accepts: nothing,
// or one or two digits. value is trimmed.
inline bool IsPlainDeliveryPoint(std::string_view value)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    return value.empty() || (value.size() <= 2 && isDigit(value.front()) && isDigit(value.back()));
}

} // namespace tbdm
