#include "rules/Normalisers.h"

#include "rules/Readers.h"
#include "text/TextHelpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace tbdm {
namespace {

constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The value without any of the given characters; "0" when nothing but blanks is left.
std::string WithoutCharacters(std::string_view value, std::string_view removed)
{
    std::string result;
    result.reserve(value.size());
    for (char c : value) {
        if (removed.find(c) == std::string_view::npos)
            result.push_back(c);
    }
    if (Trim(result).empty())
        return "0";
    return result;
}

std::string PlainDecimal(int number)
{
    char buffer[16];
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, written.ptr);
}

void AppendTwoDigits(std::string& text, int number)
{
    text.push_back(static_cast<char>('0' + number / 10));
    text.push_back(static_cast<char>('0' + number % 10));
}

} // namespace

std::string NormCurrency(std::string_view value, char typeCode)
{
    return WithoutCharacters(value, typeCode == 'c' ? std::string_view("$+,-") : std::string_view("$+,"));
}

std::string NormWholeNumber(std::string_view value, char decimalSymbol)
{
    std::string text = WithoutCharacters(value, "+,");
    // Held as a double, as the number would be in any program that reads it: a text just
    // above a whole number may therefore round onto it.
    const std::optional<double> number = ParseNumber(text, decimalSymbol);
    if (number && std::trunc(*number) == *number && *number >= -2147483648.0 && *number <= 2147483647.0)
        return PlainDecimal(static_cast<int>(*number));
    return text;
}

std::string NormFloat(std::string_view value)
{
    return WithoutCharacters(value, "$+,");
}

std::string NormTinType(std::string_view value)
{
    if (value.empty())
        return std::string(kTinTypeNotAvailable);
    if (value == "1")
        return std::string(kTinTypeEin);
    if (value == "2")
        return std::string(kTinTypeSsn);
    return std::string(value);
}

std::string NormIndicator(std::string_view value)
{
    std::string upper = UpperAscii(value);
    if (upper == "NULL")
        upper.clear();
    if (upper.empty() || upper == "X")
        return upper;
    constexpr std::string_view kFalseWords[] = {"0", "N", "F", "FALSE", "NO"};
    constexpr std::string_view kTrueWords[] = {"1", "Y", "T", "TRUE", "YES"};
    if (std::find(std::begin(kFalseWords), std::end(kFalseWords), upper) != std::end(kFalseWords))
        return {};
    if (std::find(std::begin(kTrueWords), std::end(kTrueWords), upper) != std::end(kTrueWords))
        return "X";
    return upper;
}

bool IsDigitsOnly(std::string_view value)
{
    return std::all_of(value.begin(), value.end(), IsDigit);
}

std::string NormSsn(std::string_view value)
{
    // Dropping a digit would turn a mistyped number into a different, valid-looking one;
    // left whole, the value fails the length check instead.
    if (value.size() != 11 || IsDigit(value[3]) || IsDigit(value[6]))
        return std::string(value);
    std::string result(LeftPart(value, 3));
    result.append(value.substr(4, 2));
    result.append(RightPart(value, 4));
    return result;
}

NormalisedTin NormTin(std::string_view value)
{
    if (value.empty())
        return {std::string(), kTinTypeNotAvailable};
    if (value.size() == 10 && !IsDigit(value[2])) {
        std::string result(LeftPart(value, 2));
        result.append(RightPart(value, 7));
        return {std::move(result), kTinTypeEin};
    }
    if (value.size() == 11 && !IsDigit(value[3]) && !IsDigit(value[6]))
        return {NormSsn(value), kTinTypeSsn};
    return {std::string(value), {}};
}

std::string NormYear(std::string_view value)
{
    if (value.size() != 2 && value.size() != 4)
        return {};
    const std::optional<std::int32_t> number = ParseInteger(value);
    if (!number)
        return {};
    if (*number < 0)
        return std::string(value);
    int year = *number;
    if (year < 50)
        year += 2000;
    else if (year < 100)
        year += 1900;
    return PlainDecimal(year);
}

std::string NormDate(std::string_view value, const RegionalSettings& regional, const Clock& clock)
{
    if (value.empty())
        return {};
    std::string_view text = value;
    char rebuilt[10];
    if (value.find('/') == std::string_view::npos) {
        // Only the last eight characters of a longer value count; a view of them spares
        // padding it.
        std::string padded;
        std::string_view digits = RightPart(value, 8);
        if (value.size() < 8) {
            padded = ZeroPad(value.size() <= 6 ? 6 : 8, value);
            digits = padded;
        }
        std::size_t length = 0;
        for (std::size_t i = 0; i < digits.size(); ++i) {
            if (i == 2 || i == 4)
                rebuilt[length++] = '/';
            rebuilt[length++] = digits[i];
        }
        text = std::string_view(rebuilt, length);
    }
    const std::optional<CalendarDate> date
        = ParseDate(text, regional.dateSeparator, regional.dateOrder, clock);
    if (!date)
        return {};
    std::string result;
    AppendTwoDigits(result, date->month);
    AppendTwoDigits(result, date->day);
    AppendTwoDigits(result, date->year / 100);
    AppendTwoDigits(result, date->year % 100);
    return result;
}

std::optional<std::string> NormDeliveryPoint(std::string_view value)
{
    if (value.empty())
        return std::string();
    const std::optional<std::int32_t> number = ParseInteger(value);
    if (!number || *number < 0 || *number > 99)
        return std::nullopt;
    std::string result;
    AppendTwoDigits(result, *number);
    return result;
}

bool IsWagerCode(std::string_view value)
{
    return value.size() == 1 && value[0] >= '1' && value[0] <= '9';
}

} // namespace tbdm
