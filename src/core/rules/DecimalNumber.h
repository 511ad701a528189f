#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The number syntax shared by ParseNumber and ParseCurrency, and the exact conversion of a
// decimal text to the 80-bit extended format, done in integers so that it does not depend on
// what long double is on the compiler at hand.
namespace tbdm {

// A number as written: sign, the digits before and after the decimal symbol (either may be
// empty) and the exponent. Its value is (intDigits followed by fracDigits) x
// 10^(exponent - fracDigits.size()).
struct DecimalText {
    bool negative = false;
    std::string_view intDigits;
    std::string_view fracDigits;
    int exponent = 0;
};

// Blanks, a sign, digits with at most one decimal symbol (a digit or the symbol required), an
// optional exponent whose digits are taken while it is below 500, blanks; nothing else.
std::optional<DecimalText> ScanDecimal(std::string_view text, char decimalSymbol);

// A finite extended value: mantissa x 2^exponent, the mantissa with its top bit set (or 0).
struct ExtendedValue {
    bool negative = false;
    std::uint64_t mantissa = 0;
    long long exponent = 0;
};

// The decimal rounded to nearest, ties to even, into the 64-bit mantissa; nothing when it
// rounds beyond the largest extended value. Values far below the double range come out as
// zero, since no caller looks at them other than as a double.
std::optional<ExtendedValue> DecimalToExtended(const DecimalText& decimal);

// Whether the decimal lies within the extended range; cheap unless it is within a factor of
// ten of the limit.
bool DecimalFitsExtended(const DecimalText& decimal);

// Rounds the extended value to double, ties to even, subnormals and overflow included.
double ExtendedToDouble(const ExtendedValue& value);

} // namespace tbdm
