#include "core/workbook/CellValueText.h"

#include "core/csv/CellRefusals.h"
#include "core/workbook/WorkbookRefusals.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace tbdm {
namespace {

// A double holds 15 significant decimal digits exactly; a 16th is already a guess.
constexpr std::size_t kExactDigits = 15;

// Amounts and dates are judged by their own rules; every other field is read digit by digit.
bool Identifies(CellKind kind)
{
    return kind != CellKind::Amount && kind != CellKind::NonNegativeAmount && kind != CellKind::RequiredDate
        && kind != CellKind::OptionalDate;
}

// The shortest decimal digits that read back to the value: value = 0.digits x 10^pointAt.
struct ShortestDecimal {
    bool negative = false;
    std::string digits; // without leading or trailing zeros; empty for zero
    int pointAt = 0;
};

ShortestDecimal DecimalOf(double value)
{
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
    ShortestDecimal decimal;
    const std::size_t e = text.find('e');
    for (const char c : text.substr(0, e)) {
        if (c == '-')
            decimal.negative = true;
        else if (c != '.')
            decimal.digits += c;
    }
    int exponent = 0;
    const std::string_view exponentText = text.substr(e + 1);
    std::from_chars(exponentText.data() + (exponentText.front() == '+' ? 1 : 0),
        exponentText.data() + exponentText.size(), exponent);
    while (!decimal.digits.empty() && decimal.digits.back() == '0')
        decimal.digits.pop_back();
    decimal.pointAt = exponent + 1;
    return decimal;
}

// More digits than a spreadsheet holds exactly, trailing zeros of a whole number counted: a
// 16-digit account number typed as a number is stored with its 16th digit made 0.
bool MoreDigitsThanExact(double value)
{
    const ShortestDecimal decimal = DecimalOf(value);
    return decimal.digits.size() > kExactDigits
        || (decimal.pointAt > 0 && static_cast<std::size_t>(decimal.pointAt) > kExactDigits);
}

// The digits in fixed notation with the decimal point after pointAt of them.
void AppendFixed(const ShortestDecimal& decimal, std::string& out)
{
    if (decimal.digits.empty()) {
        out += '0';
        return;
    }
    if (decimal.negative)
        out += '-';
    const int size = static_cast<int>(decimal.digits.size());
    if (decimal.pointAt <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-decimal.pointAt), '0');
        out += decimal.digits;
    } else if (decimal.pointAt >= size) {
        out += decimal.digits;
        out.append(static_cast<std::size_t>(decimal.pointAt - size), '0');
    } else {
        out.append(decimal.digits, 0, static_cast<std::size_t>(decimal.pointAt));
        out += '.';
        out.append(decimal.digits, static_cast<std::size_t>(decimal.pointAt));
    }
}

void AppendGeneral(double value, std::string& out)
{
    if (value == 0) { // -0 as well
        out += '0';
        return;
    }
    char buffer[400]; // the largest double has 309 digits in fixed notation
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    out.append(buffer, written.ptr);
}

// The shown percent, by moving the decimal point: 0.175 x 100 as a double is 17.499999999999996.
void AppendPercent(double value, std::string& out)
{
    ShortestDecimal decimal = DecimalOf(value);
    decimal.pointAt += 2;
    AppendFixed(decimal, out);
}

// A whole number's digits in the pattern's '0' places from the right, the digits beyond them to
// the left as a spreadsheet shows them; an SSN or TIN gets its digits alone, whatever the dashes.
void AppendDigits(std::uint64_t number, std::string_view pattern, bool digitsAlone, std::string& out)
{
    const std::string digits = std::to_string(number);
    std::size_t places = 0;
    for (const char c : pattern)
        places += c == '0' ? 1 : 0;
    const std::size_t extra = digits.size() > places ? digits.size() - places : 0;
    std::string shown(pattern);
    std::size_t next = digits.size();
    for (std::size_t i = shown.size(); i-- > 0;) {
        if (pattern[i] == '0' && next > extra)
            shown[i] = digits[--next];
    }
    out.append(digits, 0, extra);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (!digitsAlone || pattern[i] == '0')
            out += shown[i];
    }
}

bool IsWholeOfAtMost15Digits(double value)
{
    return value >= 0 && value < 1e15 && std::floor(value) == value;
}

struct CivilDate {
    long long year;
    unsigned month, day;
};

// The date of a day counted from 1970-01-01 (proleptic Gregorian calendar).
CivilDate CivilFromDays(long long days)
{
    days += 719468; // from 0000-03-01, so that a leap day ends its year
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const unsigned month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    return {static_cast<long long>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

void AppendTwoDigits(unsigned number, std::string& out)
{
    out += static_cast<char>('0' + number / 10);
    out += static_cast<char>('0' + number % 10);
}

void AppendDate(const CivilDate& date, std::string& out)
{
    AppendTwoDigits(date.month, out);
    out += '/';
    AppendTwoDigits(date.day, out);
    out += '/';
    out += std::to_string(date.year);
}

// Days from 1970-01-01 of the 1900 system's day 0 (1899-12-30, which makes Excel's 1900-02-29
// fall out for serials from 61 on) and of the 1904 system's day 0.
constexpr long long kDay0Of1900 = -25569;
constexpr long long kDay0Of1904 = -24107;
constexpr long long kLastDay = 2932896; // 9999-12-31

// A serial day, its time of day dropped. The 1900 system counts 1900-02-29, a day that never
// was, as serial 60: the sheet shows it, so the extract says what the sheet shows.
std::optional<CellRefusal> AppendSerialDate(double serial, bool uses1904Dates, std::string& out)
{
    if (!(serial >= (uses1904Dates ? 0 : 1)) || !(serial < 1e7))
        return NotADateRefusal();
    const auto day = static_cast<long long>(std::floor(serial));
    if (!uses1904Dates && day == 60) {
        out += "02/29/1900";
        return std::nullopt;
    }
    long long days = day + (uses1904Dates ? kDay0Of1904 : kDay0Of1900);
    if (!uses1904Dates && day < 60)
        ++days;
    if (days > kLastDay)
        return NotADateRefusal();
    AppendDate(CivilFromDays(days), out);
    return std::nullopt;
}

bool IsDigitAt(std::string_view text, std::size_t at)
{
    return at < text.size() && text[at] >= '0' && text[at] <= '9';
}

// "YYYY-MM-DD", perhaps with a time after a 'T', as MM/DD/YYYY.
std::optional<CellRefusal> AppendIsoDate(std::string_view text, std::string& out)
{
    constexpr std::size_t kDigitsAt[] = {0, 1, 2, 3, 5, 6, 8, 9};
    for (const std::size_t at : kDigitsAt) {
        if (!IsDigitAt(text, at))
            return NotADateRefusal();
    }
    if (text[4] != '-' || text[7] != '-' || (text.size() > 10 && text[10] != 'T'))
        return NotADateRefusal();
    out.append(text.substr(5, 2)).append("/").append(text.substr(8, 2)).append("/").append(text.substr(0, 4));
    return std::nullopt;
}

std::optional<CellRefusal> AppendNumber(
    const WorkbookCell& cell, CellKind kind, bool uses1904Dates, std::string& out)
{
    const double value = cell.number;
    const NumberShape::Kind shape = cell.shape ? cell.shape->kind : NumberShape::Kind::General;
    if (shape == NumberShape::Kind::Date) // only the day shows: a time's long fraction does not count
        return AppendSerialDate(value, uses1904Dates, out);
    if (!std::isfinite(value)) {
        AppendGeneral(value, out);
        return std::nullopt;
    }
    if (Identifies(kind) && MoreDigitsThanExact(value))
        return LongNumberRefusal();
    if (shape == NumberShape::Kind::Percent)
        AppendPercent(value, out);
    else if (shape == NumberShape::Kind::Digits && IsWholeOfAtMost15Digits(value))
        AppendDigits(
            static_cast<std::uint64_t>(value), cell.shape->pattern, kind == CellKind::Identifier, out);
    else
        AppendGeneral(value, out);
    return std::nullopt;
}

} // namespace

std::optional<CellRefusal> AppendCellValue(
    const WorkbookCell& cell, CellKind kind, bool uses1904Dates, std::string& out)
{
    switch (cell.type) {
    case CellType::Empty:
        return std::nullopt;
    case CellType::Text:
        if (cell.text.find_first_of("\r\n") != std::string_view::npos)
            return LineBreakRefusal();
        out += cell.text;
        return std::nullopt;
    case CellType::Number:
        return AppendNumber(cell, kind, uses1904Dates, out);
    case CellType::Boolean:
        out += cell.number != 0 ? "TRUE" : "FALSE";
        return std::nullopt;
    case CellType::IsoDate:
        return AppendIsoDate(cell.text, out);
    case CellType::Error:
        return ErrorValueRefusal(cell.text);
    case CellType::NoCachedValue:
        return NoCachedValueRefusal();
    }
    return std::nullopt;
}

} // namespace tbdm
