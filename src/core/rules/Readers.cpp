/*
 * Reads integers, decimal numbers and currency amounts from text. ParseInteger skips blanks, a
 * sign and a hex prefix, then passes the remaining digits to ParseHexDigits or ParseDecimalDigits.
 * The other readers start from ScanDecimal's split of the text into sign, whole digits, fraction
 * digits and exponent. ParseNumber converts that split through the extended form, while
 * ParseCurrency works exactly on the digit run. IsCurrency settles short amounts from a digit
 * count alone and asks ParseCurrency about the rest; IsNonNegativeCurrency adds a sign check to
 * ParseCurrency.
 */
#include "core/rules/Readers.h"
#include "core/text/TextHelpers.h"

#include "core/rules/DecimalNumber.h"

namespace tbdm {
namespace {

// -1 marks a character that is not a hex digit, which ParseHexDigits turns into failure.
int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// 2^63 is the magnitude of the most negative 64-bit value, so a negative amount may reach it but a
// positive one must stay one below.
constexpr std::uint64_t kInt64Limit = std::uint64_t{1} << 63;

} // namespace

namespace {

// Hexadecimal digits after "$", "x" or "0x": at most 8 significant ones, in two's
// complement ($FFFFFFFF is -1), and a "-" negates that bit pattern.
std::optional<std::int32_t> ParseHexDigits(std::string_view digits, bool negative)
{
    std::uint32_t value = 0;
    int significantDigits = 0;
    for (const char c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        // Leading zeros are not counted, so $000000001 is read, while a ninth significant digit
        // fails; the shift below therefore never drops a set bit.
        if ((significantDigits > 0 || digit != 0) && ++significantDigits > 8)
            return std::nullopt;
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    // Unsigned negation wraps: "-$1" gives 0xFFFFFFFF, which is -1, and "-$80000000" gives the
    // most negative 32-bit value.
    if (negative)
        value = 0u - value;
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> ParseDecimalDigits(std::string_view digits, bool negative)
{
    std::int64_t magnitude = 0;
    for (const char c : digits) {
        if (!IsDigit(c))
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // The limit lets 2^31 through as the magnitude of the most negative value; a positive
        // 2147483648 is rejected after the sign is applied. The limit also keeps long digit runs
        // from overflowing 64 bits.
        if (magnitude > std::int64_t{1} << 31)
            return std::nullopt;
    }
    if (negative)
        magnitude = -magnitude;
    if (magnitude > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(magnitude);
}

} // namespace

std::optional<std::int32_t> ParseInteger(std::string_view text)
{
    const std::size_t size = text.size();
    std::size_t i = 0;
    // Only leading spaces are skipped; a trailing blank is not a digit, so it makes either digit
    // reader fail.
    while (i < size && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < size && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < size && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < size && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // Empty text, blank text, or a sign or prefix with nothing after it reads nothing.
    if (i == size)
        return std::nullopt;
    const std::string_view digits = text.substr(i);
    return hex ? ParseHexDigits(digits, negative) : ParseDecimalDigits(digits, negative);
}

std::optional<double> ParseNumber(std::string_view text, char decimalSymbol)
{
    const std::optional<DecimalText> decimal = ScanDecimal(text, decimalSymbol);
    if (!decimal)
        return std::nullopt;
    const std::optional<ExtendedValue> extended = DecimalToExtended(*decimal);
    if (!extended)
        return std::nullopt;
    return ExtendedToDouble(*extended);
}

bool IsNumber(std::string_view text, char decimalSymbol)
{
    const std::optional<DecimalText> decimal = ScanDecimal(text, decimalSymbol);
    // Asks only whether the value fits the extended range, without building the double.
    return decimal && DecimalFitsExtended(*decimal);
}

std::optional<std::int64_t> ParseCurrency(std::string_view text, char decimalSymbol)
{
    const std::optional<DecimalText> decimal = ScanDecimal(text, decimalSymbol);
    if (!decimal)
        return std::nullopt;

    // The digits as one run: value x 10000 = run x 10^shift, so the run's first `cut` digits
    // form the whole part of the amount in 1/10000 (digits past its end count as zeros).
    const std::string_view whole = decimal->intDigits;
    const std::string_view fraction = decimal->fracDigits;
    const long long size = static_cast<long long>(whole.size() + fraction.size());
    const auto digitAt = [&](long long i) {
        const std::size_t index = static_cast<std::size_t>(i);
        return (index < whole.size() ? whole[index] : fraction[index - whole.size()]) - '0';
    };
    long long first = 0;
    while (first < size && digitAt(first) == 0)
        ++first;
    if (first == size)
        return 0;
    long long last = size - 1;
    while (digitAt(last) == 0)
        --last;
    // "12.345" gives size 5 and shift 0 - 3 + 4 = 1, so cut is 6; the digits 1,2,3,4,5 plus a zero
    // beyond the run give 123450, which is 12.3450.
    const long long shift = decimal->exponent - static_cast<long long>(fraction.size()) + 4;
    const long long cut = size + shift;
    // Twenty digits are at least 10^19, beyond any 64-bit amount.
    if (cut - first > 19)
        return std::nullopt;

    std::uint64_t magnitude = 0;
    for (long long i = first; i < cut; ++i)
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(i < size ? digitAt(i) : 0);
    // "0.00015" gives cut 5 and magnitude 1; the rounding digit is 5 with nothing after it and 1
    // is odd, so the result is 2. "0.00005" stays 0. When cut is negative, every digit lies below
    // half a unit.
    if (cut <= last) {
        const int roundingDigit = cut >= 0 ? digitAt(cut) : 0;
        const bool beyondHalf = last > cut;
        if (roundingDigit > 5 || (roundingDigit == 5 && (beyondHalf || (magnitude & 1) != 0)))
            ++magnitude;
    }
    if (magnitude > (decimal->negative ? kInt64Limit : kInt64Limit - 1))
        return std::nullopt;
    // The subtraction in unsigned arithmetic turns a magnitude of 2^63 into the most negative
    // 64-bit value.
    return decimal->negative ? static_cast<std::int64_t>(0 - magnitude)
                             : static_cast<std::int64_t>(magnitude);
}

bool IsCurrency(std::string_view text, char decimalSymbol)
{
    const std::optional<DecimalText> decimal = ScanDecimal(text, decimalSymbol);
    if (!decimal)
        return false;
    // At most 18 significant digits down to the 1/10000 place make an amount below 10^18,
    // which stays within 64 bits even when rounded up. Zeros leading the fraction only make
    // the count smaller, so leading zeros of the whole part are all that need skipping.
    const std::string_view whole = decimal->intDigits;
    std::size_t leadingZeros = 0;
    while (leadingZeros < whole.size() && whole[leadingZeros] == '0')
        ++leadingZeros;
    // "123.45" gives 3 + 0 + 4 = 7 digits, so it is accepted without any arithmetic.
    const long long unitDigits = static_cast<long long>(whole.size() - leadingZeros) + decimal->exponent + 4;
    if (unitDigits <= 18)
        return true;
    // With 19 or more unit digits, only the exact read can tell whether the amount fits.
    return ParseCurrency(text, decimalSymbol).has_value();
}

bool IsNonNegativeCurrency(std::string_view text, char decimalSymbol)
{
    const std::optional<std::int64_t> amount = ParseCurrency(text, decimalSymbol);
    return amount && *amount >= 0;
}

} // namespace tbdm
