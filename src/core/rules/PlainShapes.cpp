#include "core/rules/PlainShapes.h"

#include "core/rules/Normalisers.h"

namespace tbdm {
namespace {

// The shapes most values of an amount or number field have, which every reader accepts as
// they are: nothing, or 1 to 15 characters of digits with at most one decimal symbol (so at
// most 15 whole digits, far inside every range).
enum class NumberShape { Empty, Whole, Decimal, Other };

NumberShape ShapeOfNumber(std::string_view value, char decimalSymbol)
{
    constexpr std::size_t kLongestPlain = 15;
    if (value.empty())
        return NumberShape::Empty;
    if (value.size() > kLongestPlain)
        return NumberShape::Other;
    bool symbolSeen = false;
    for (const char c : value) {
        if (static_cast<unsigned char>(c) - unsigned{'0'} < 10)
            continue;
        if (c != decimalSymbol || symbolSeen)
            return NumberShape::Other;
        symbolSeen = true;
    }
    if (!symbolSeen)
        return NumberShape::Whole;
    return value.size() > 1 ? NumberShape::Decimal : NumberShape::Other;
}

// What the full rule of a whole number or decimal field makes of a value of a common shape,
// or nothing where only the full rule can tell. An empty value becomes "0" in each;
// a whole number keeps its text only without a decimal symbol or a leading zero.
std::optional<std::string_view> FastNumber(std::string_view value, char code, char decimalSymbol)
{
    constexpr std::size_t kLongestPlainWholeNumber = 9;
    // A decimal symbol that the rules drop like a thousands separator leaves no plain shape.
    if (NormCurrencyDrops(decimalSymbol))
        return std::nullopt;
    const NumberShape shape = ShapeOfNumber(value, decimalSymbol);
    if (shape == NumberShape::Empty)
        return std::string_view("0");
    if (shape == NumberShape::Other)
        return std::nullopt;
    if (code != 'w')
        return value;
    const bool plainWhole = shape == NumberShape::Whole && value.size() <= kLongestPlainWholeNumber
        && (value[0] != '0' || value.size() == 1);
    return plainWhole ? std::optional<std::string_view>(value) : std::nullopt;
}

// Most amounts are an optional "-" and digits with at most one decimal symbol, perhaps with
// some of the characters NormCurrency drops. Such an amount with at most 14 whole digits is
// normalised into kept and judged here in one pass; nothing leaves any other to NormCurrency
// and IsCurrency.
std::optional<std::string_view> PlainAmount(
    std::string_view value, char code, char decimalSymbol, std::span<char, 32> kept)
{
    constexpr std::size_t kMostWholeDigits = 14;
    constexpr std::size_t kNone = std::string_view::npos;
    if (value.size() > kept.size())
        return std::nullopt;
    std::size_t size = 0;
    std::size_t symbolAt = kNone;
    bool signDropped = false;
    for (const char c : value) {
        if (static_cast<unsigned char>(c) - unsigned{'0'} < 10) {
            kept[size++] = c;
            continue;
        }
        if (NormCurrencyDrops(c))
            continue;
        if (code == 'c' && c == '-') {
            // Only a leading "-" is dropped; any other makes the amount one for the reader.
            if (size != 0 || signDropped)
                return std::nullopt;
            signDropped = true;
            continue;
        }
        // The sign is taken only in front, and the decimal symbol once.
        if (!(c == '-' && size == 0)) {
            if (c != decimalSymbol || symbolAt != kNone)
                return std::nullopt;
            symbolAt = size;
        }
        kept[size++] = c;
    }
    const std::size_t wholeBegin = size > 0 && kept[0] == '-' ? 1 : 0;
    const std::size_t wholeEnd = symbolAt == kNone ? size : symbolAt;
    const std::size_t digits = size - wholeBegin - (symbolAt == kNone ? 0 : 1);
    std::size_t firstSignificant = wholeBegin;
    while (firstSignificant < wholeEnd && kept[firstSignificant] == '0')
        ++firstSignificant;
    if (digits == 0 || wholeEnd - firstSignificant > kMostWholeDigits)
        return std::nullopt;
    return std::string_view(kept.data(), size);
}

} // namespace

std::optional<std::string_view> PlainShapeValue(
    std::string_view value, char code, char decimalSymbol, std::span<char, 32> kept)
{
    switch (code) {
    case 'C':
    case 'c':
        // An empty amount is "0".
        if (value.empty())
            return std::string_view("0");
        return PlainAmount(value, code, decimalSymbol, kept);
    case 'w':
    case '#':
        return FastNumber(value, code, decimalSymbol);
    default:
        return std::nullopt;
    }
}

} // namespace tbdm
