/*
 * Judges a date cell by trying its forms in a fixed order: empty or zero placeholders first, then
 * year-first dates rewritten as MM/DD/YYYY, then five-digit serials refused along with the date
 * they stand for, then slash dates whose day or month comes first, and last whatever NormDate
 * reads. The parsing helpers take digits and separators off the front of a string_view in place,
 * so each step sees only what the one before it left. Whether a date reads is always decided by
 * NormDate with default RegionalSettings.
 */
#include "core/csv/DateCells.h"

#include "core/csv/CellRefusals.h"
#include "core/rules/Normalisers.h"
#include "core/text/TextHelpers.h"

#include <optional>

namespace tbdm {
namespace {

bool ReadsAsDate(std::string_view text, const Clock& clock)
{
    // A date reads when NormDate gives back any text at all; the verdicts below rest only on this
    // test.
    return !NormDate(text, RegionalSettings{}, clock).empty();
}

// Takes 1 to max digits from the front of text.
std::optional<int> TakeNumber(std::string_view& text, std::size_t max)
{
    std::size_t count = 0;
    int value = 0;
    // Stops at the first non-digit or after max digits: with max 4, "20241" gives 2024 and leaves
    // "1" in text.
    while (count < text.size() && count < max && IsDigit(text[count]))
        value = value * 10 + (text[count++] - '0');
    if (count == 0)
        return std::nullopt;
    text.remove_prefix(count);
    return value;
}

bool TakeChar(std::string_view& text, char c)
{
    if (text.empty() || text.front() != c)
        return false;
    text.remove_prefix(1);
    return true;
}

struct ThreeNumbers {
    int first = 0, second = 0, third = 0;
    std::size_t thirdDigits = 0;
};

// Three numbers of at most firstMax, 2 and thirdMax digits with one separator between them.
std::optional<ThreeNumbers> ReadThreeNumbers(
    std::string_view text, std::size_t firstMax, std::string_view separators, std::size_t thirdMax)
{
    const auto first = TakeNumber(text, firstMax);
    // The first separator found is the one required again later, so "2024-01/05" is not read.
    if (!first || text.empty() || separators.find(text.front()) == std::string_view::npos)
        return std::nullopt;
    const char separator = text.front();
    text.remove_prefix(1);
    const auto second = TakeNumber(text, 2);
    if (!second || !TakeChar(text, separator))
        return std::nullopt;
    const std::size_t before = text.size();
    const auto third = TakeNumber(text, thirdMax);
    if (!third || !text.empty())
        return std::nullopt;
    // before is the length left ahead of the third number, and nothing may follow that number, so
    // it is the third number's digit count.
    return ThreeNumbers{*first, *second, *third, before};
}

std::string TwoDigits(int number)
{
    // Keeps only the last two digits: 7 gives "07" and 123 gives "23".
    return {static_cast<char>('0' + number / 10 % 10), static_cast<char>('0' + number % 10)};
}

std::string MonthDayYear(int month, int day, int year)
{
    return TwoDigits(month) + "/" + TwoDigits(day) + "/" + std::to_string(year);
}

// YYYY-MM-DD and YYYY/MM/DD, which the value rules do not read, as MM/DD/YYYY.
std::optional<CellVerdict> JudgeYearFirst(std::string_view text, const Clock& clock)
{
    const std::optional<ThreeNumbers> numbers = ReadThreeNumbers(text, 4, "-/", 2);
    // The separator must sit at index 4, so the year has exactly four digits and "24-01-05" is
    // left to the later checks; "2024-01-05" reads as 2024, 1, 5 and becomes "01/05/2024".
    if (!numbers || text.find_first_of("-/") != 4)
        return std::nullopt;
    const std::string date = MonthDayYear(numbers->second, numbers->third, numbers->first);
    // A month or day out of range, as in "2024-13-05" becoming "13/05/2024", fails to read and is
    // refused as no date.
    if (!ReadsAsDate(date, clock))
        return Refused(NotADateRefusal());
    return Verdict(CellFate::Rewritten, date);
}

CellVerdict JudgeSerial(std::string_view text, const Clock& clock)
{
    // The five digits are read as MDDYY: "12524" gives "01/25/24", which the refusal offers only
    // when it reads as a date.
    const std::string mddyy = std::string("0") + text[0] + "/" + std::string(text.substr(1, 2)) + "/"
        + std::string(text.substr(3, 2));
    int serial = 0;
    for (const char c : text)
        serial = serial * 10 + (c - '0');
    return Refused(SerialDateRefusal(SerialDateText(serial), ReadsAsDate(mddyy, clock) ? mddyy : ""));
}

// A/B/YYYY (or A/B/YY) whose A is no month but a day; or whose B is no day of a month first.
std::optional<CellVerdict> JudgeDayOrMonthFirst(std::string_view text, const Clock& clock)
{
    const std::optional<ThreeNumbers> numbers = ReadThreeNumbers(text, 2, "/", 4);
    // A year of one or three digits is left to the later checks.
    if (!numbers || numbers->thirdDigits == 3 || numbers->thirdDigits == 1)
        return std::nullopt;
    const int a = numbers->first, b = numbers->second;
    // "25/12/2024" has a of 25 and b of 12, so it is taken day first, with day 25 and month 12.
    if (a > 12 && a <= 31 && b >= 1 && b <= 12) {
        CellVerdict verdict = Verdict(CellFate::DayFirst);
        verdict.day = a;
        verdict.month = b;
        return verdict;
    }
    // "03/25/2024" is taken month first only when NormDate also reads it.
    if (a >= 1 && a <= 12 && b > 12 && ReadsAsDate(text, clock))
        return Verdict(CellFate::MonthFirst);
    return std::nullopt;
}

} // namespace

std::string SerialDateText(int serial)
{
    // Day 0 of the 1900 date system is 1899-12-30 for every serial after its phantom
    // 1900-02-29 (serial 60); counted here as days from 1970-01-01 (civil-from-days).
    const long long days = serial - 25569LL + 719468;
    // Serial 25569 gives days 719468, era 4, dayOfEra 135080, yearOfEra 369, dayOfYear 306 and
    // shiftedMonth 10, so the result is 01/01/1970.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March, so February falls last and its leap day falls at the end of the
    // year; January and February belong to the next civil year, which is why year adds 1 for month
    // 2 or less.
    const long long shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return MonthDayYear(month, day, year);
}

CellVerdict JudgeDate(std::string_view text, bool required, const Clock& clock)
{
    // When a date is required, an empty cell is refused as a missing date, while "0" and
    // "00000000" are refused as no date.
    if (text.empty() || text == "0" || text == "00000000") {
        if (!required)
            return {};
        return Refused(text.empty() ? DateRequiredRefusal() : NotADateRefusal());
    }
    if (const std::optional<CellVerdict> yearFirst = JudgeYearFirst(text, clock))
        return *yearFirst;
    // Five bare digits never reach the general read below, so a serial always gets its own
    // refusal.
    if (text.size() == 5 && IsDigitsOnly(text))
        return JudgeSerial(text, clock);
    if (const std::optional<CellVerdict> order = JudgeDayOrMonthFirst(text, clock))
        return *order;
    // Any other text that NormDate reads gets the default verdict.
    if (ReadsAsDate(text, clock))
        return {};
    return Refused(NotADateRefusal());
}

} // namespace tbdm
