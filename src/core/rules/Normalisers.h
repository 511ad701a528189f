#pragma once

#include "core/rules/Clock.h"
#include "core/rules/RegionalSettings.h"

#include <optional>
#include <string>
#include <string_view>

// The rules that bring a supplied value into the form the output line carries. Each is a
// pure function of its arguments; the verdict on the result is the caller's (ValueRules).
namespace tbdm {

// Without "$", "+" and ","; for typeCode "c", which may not be negative, a "-" that then
// stands first goes too (-12.50 gives 12.50), every other "-" stays for the reader to judge.
// "0" when nothing but blanks is left. A blank that a removal brings to an edge stays.
std::string NormCurrency(std::string_view value, char typeCode);

// Whether NormCurrency drops the character wherever it stands in a value.
constexpr bool NormCurrencyDrops(char c)
{
    return c == '$' || c == '+' || c == ',';
}

// Without "+" and ","; "0" when nothing but blanks is left; a number that is whole, as a
// double, and within the 32-bit range is rewritten in plain decimal (5.0 and 1E3 give 5 and
// 1000); any other text stays as it is, for the integer reader to judge.
std::string NormWholeNumber(std::string_view value, char decimalSymbol);

// Without "$", "+" and ","; "0" when nothing but blanks is left.
std::string NormFloat(std::string_view value);

// "N/A", "EIN" or "SSN" for the empty text, "1" and "2"; any other value unchanged.
std::string NormTinType(std::string_view value);

// "X", the empty text, or the upper-cased value when it is none of the recognised words.
std::string NormIndicator(std::string_view value);

// True when every character is a digit, and for the empty text.
bool IsDigitsOnly(std::string_view value);

// An 11-character value without its 4th and 7th characters when neither is a digit, so that
// 123-45-6789 and 123 45 6789 give 123456789 but 12345678901 is not cut into a different
// valid-looking number; any other value unchanged.
std::string NormSsn(std::string_view value);

// The TIN type literals that NormTin derives.
inline constexpr std::string_view kTinTypeNotAvailable = "N/A";
inline constexpr std::string_view kTinTypeEin = "EIN";
inline constexpr std::string_view kTinTypeSsn = "SSN";

struct NormalisedTin {
    std::string value;
    // "N/A", "EIN", "SSN", or empty when the value does not imply a type.
    std::string_view tinType;
};

// The empty value gives TIN type "N/A"; 10 characters lose the 3rd (TIN type "EIN") and 11
// the 4th and 7th (TIN type "SSN"), but only when no dropped character is a digit; any other
// value stays unchanged with no TIN type.
NormalisedTin NormTin(std::string_view value);

// A two- or four-character integer as a year, two-digit years below 50 in the 2000s and the
// rest of 0-99 in the 1900s; a negative number stays as supplied; anything else gives the
// empty text.
std::string NormYear(std::string_view value);

// The date as "MMDDYYYY", or the empty text when it cannot be read. A value without "/" is
// first rebuilt from its digit positions (123116 as 12/31/16, 12312016 as 12/31/2016).
std::string NormDate(std::string_view value, const RegionalSettings& regional, const Clock& clock);

// The empty value, or a number from 0 to 99 as two digits; nothing when the value is neither.
std::optional<std::string> NormDeliveryPoint(std::string_view value);

// Whether the value is exactly one of the wager codes "1" to "9".
bool IsWagerCode(std::string_view value);

// The same results without a copy where one can be spared, for the per-value hot path: a
// view of value itself, of a constant or of scratch, valid while value and scratch are.
std::string_view NormCurrencyView(std::string_view value, char typeCode, std::string& scratch);
std::string_view NormWholeNumberView(std::string_view value, char decimalSymbol, std::string& scratch);
std::string_view NormFloatView(std::string_view value, std::string& scratch);
std::string_view NormTinTypeView(std::string_view value);
std::string_view NormIndicatorView(std::string_view value, std::string& scratch);
std::string_view NormSsnView(std::string_view value, std::string& scratch);

struct NormalisedTinView {
    std::string_view value;
    std::string_view tinType;
};
NormalisedTinView NormTinView(std::string_view value, std::string& scratch);

} // namespace tbdm
