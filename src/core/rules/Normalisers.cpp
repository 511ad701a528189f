#include "core/rules/Normalisers.h"

#include "core/rules/Readers.h"
#include "core/text/TextHelpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace tbdm {
namespace {

constexpr char UpperAsciiChar(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Every character a rule removes lies between '$' and '-', so a set of them is a bit mask
// of their offsets from '$', tested with one shift.
constexpr std::uint32_t RemovalMask(std::string_view removed)
{
    std::uint32_t mask = 0;
    for (char c : removed)
        mask |= 1u << (c - '$');
    return mask;
}

constexpr std::uint32_t kCurrencyRemovals = RemovalMask("$+,");
constexpr std::uint32_t kWholeNumberRemovals = RemovalMask("+,");
constexpr std::uint32_t kFloatRemovals = RemovalMask("$+,");

constexpr bool IsRemoved(char c, std::uint32_t mask)
{
    // Characters below '$' wrap around to large offsets and so are never removed.
    const unsigned offset = static_cast<unsigned>(static_cast<unsigned char>(c)) - unsigned{'$'};
    return offset < 32 && ((mask >> offset) & 1u) != 0;
}

// The fast path of the currency rule goes by NormCurrencyDrops; both must drop the same.
constexpr bool DropsAsNormCurrency(std::uint32_t mask)
{
    for (int c = -128; c < 128; ++c) {
        if (IsRemoved(static_cast<char>(c), mask) != NormCurrencyDrops(static_cast<char>(c)))
            return false;
    }
    return true;
}
static_assert(DropsAsNormCurrency(kCurrencyRemovals));

// The value without any of the removed characters; "0" when nothing but blanks is left. Most
// values hold none of them and come back as they are.
std::string_view WithoutCharacters(std::string_view value, std::uint32_t removed, std::string& scratch)
{
    std::size_t i = 0;
    while (i < value.size() && !IsRemoved(value[i], removed))
        ++i;
    std::string_view result = value;
    if (i < value.size()) {
        scratch.resize(value.size());
        char* out = scratch.data();
        for (std::size_t j = 0; j < i; ++j)
            *out++ = value[j];
        for (++i; i < value.size(); ++i) {
            if (!IsRemoved(value[i], removed))
                *out++ = value[i];
        }
        scratch.resize(static_cast<std::size_t>(out - scratch.data()));
        result = scratch;
    }
    if (Trim(result).empty())
        return "0";
    return result;
}

// The value without the characters at positions first and second (which may lie past its end),
// in scratch.
std::string_view WithoutPositions(
    std::string_view value, std::size_t first, std::size_t second, std::string& scratch)
{
    scratch.resize(value.size());
    char* out = scratch.data();
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (i != first && i != second)
            *out++ = value[i];
    }
    scratch.resize(static_cast<std::size_t>(out - scratch.data()));
    return scratch;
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
    std::string scratch;
    return std::string(NormCurrencyView(value, typeCode, scratch));
}

std::string_view NormCurrencyView(std::string_view value, char typeCode, std::string& scratch)
{
    std::string_view amount = WithoutCharacters(value, kCurrencyRemovals, scratch);
    if (typeCode == 'c' && amount.starts_with('-')) {
        amount.remove_prefix(1);
        if (Trim(amount).empty())
            return "0";
    }
    return amount;
}

std::string NormWholeNumber(std::string_view value, char decimalSymbol)
{
    std::string scratch;
    return std::string(NormWholeNumberView(value, decimalSymbol, scratch));
}

std::string_view NormWholeNumberView(std::string_view value, char decimalSymbol, std::string& scratch)
{
    const std::string_view text = WithoutCharacters(value, kWholeNumberRemovals, scratch);
    // Held as a double, as the number would be in any program that reads it: a text just
    // above a whole number may therefore round onto it.
    const std::optional<double> number = ParseNumber(text, decimalSymbol);
    if (number && std::trunc(*number) == *number && *number >= -2147483648.0 && *number <= 2147483647.0) {
        scratch = PlainDecimal(static_cast<int>(*number));
        return scratch;
    }
    return text;
}

std::string NormFloat(std::string_view value)
{
    std::string scratch;
    return std::string(NormFloatView(value, scratch));
}

std::string_view NormFloatView(std::string_view value, std::string& scratch)
{
    return WithoutCharacters(value, kFloatRemovals, scratch);
}

std::string NormTinType(std::string_view value)
{
    return std::string(NormTinTypeView(value));
}

std::string_view NormTinTypeView(std::string_view value)
{
    if (value.empty())
        return kTinTypeNotAvailable;
    if (value == "1")
        return kTinTypeEin;
    if (value == "2")
        return kTinTypeSsn;
    return value;
}

std::string NormIndicator(std::string_view value)
{
    std::string scratch;
    return std::string(NormIndicatorView(value, scratch));
}

std::string_view NormIndicatorView(std::string_view value, std::string& scratch)
{
    // No recognised word is longer than five letters; those are upper-cased on the stack.
    constexpr std::size_t kLongestWord = 5;
    // Most indicators are one letter or digit, told without comparing words.
    if (value.size() == 1) {
        switch (UpperAsciiChar(value[0])) {
        case 'X':
        case '1':
        case 'Y':
        case 'T':
            return "X";
        case '0':
        case 'N':
        case 'F':
            return {};
        default:
            break;
        }
    }
    if (value.size() <= kLongestWord) {
        char upperBytes[kLongestWord];
        for (std::size_t i = 0; i < value.size(); ++i)
            upperBytes[i] = UpperAsciiChar(value[i]);
        const std::string_view upper(upperBytes, value.size());
        if (upper.empty() || upper == "NULL")
            return {};
        if (upper == "X")
            return "X";
        constexpr std::string_view kFalseWords[] = {"0", "N", "F", "FALSE", "NO"};
        constexpr std::string_view kTrueWords[] = {"1", "Y", "T", "TRUE", "YES"};
        if (std::find(std::begin(kFalseWords), std::end(kFalseWords), upper) != std::end(kFalseWords))
            return {};
        if (std::find(std::begin(kTrueWords), std::end(kTrueWords), upper) != std::end(kTrueWords))
            return "X";
    }
    scratch.assign(value);
    UpperAsciiInPlace(scratch);
    return scratch;
}

bool IsDigitsOnly(std::string_view value)
{
    return std::all_of(value.begin(), value.end(), IsDigit);
}

std::string NormSsn(std::string_view value)
{
    std::string scratch;
    return std::string(NormSsnView(value, scratch));
}

std::string_view NormSsnView(std::string_view value, std::string& scratch)
{
    // Dropping a digit would turn a mistyped number into a different, valid-looking one;
    // left whole, the value fails the length check instead.
    if (value.size() != 11 || IsDigit(value[3]) || IsDigit(value[6]))
        return value;
    return WithoutPositions(value, 3, 6, scratch);
}

NormalisedTin NormTin(std::string_view value)
{
    std::string scratch;
    const NormalisedTinView tin = NormTinView(value, scratch);
    return {std::string(tin.value), tin.tinType};
}

NormalisedTinView NormTinView(std::string_view value, std::string& scratch)
{
    if (value.empty())
        return {{}, kTinTypeNotAvailable};
    if (value.size() == 10 && !IsDigit(value[2])) {
        return {WithoutPositions(value, 2, value.size(), scratch), kTinTypeEin};
    }
    if (value.size() == 11 && !IsDigit(value[3]) && !IsDigit(value[6]))
        return {NormSsnView(value, scratch), kTinTypeSsn};
    return {value, {}};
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
