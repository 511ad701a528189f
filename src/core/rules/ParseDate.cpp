#include "core/rules/Readers.h"
#include "core/text/TextHelpers.h"

namespace tbdm {
namespace {

constexpr int kCenturyWindow = 50;

// Reads the parts of a date left to right; blanks may stand before every number and every
// separator.
class DateScanner {
public:
    explicit DateScanner(std::string_view text)
        : m_text(text)
    {
    }

    void SkipBlanks()
    {
        while (m_pos < m_text.size() && m_text[m_pos] == ' ')
            ++m_pos;
    }

    bool Separator(char separator)
    {
        SkipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == separator) {
            ++m_pos;
            return true;
        }
        return false;
    }

    // Digits are taken while the number is below 1000, so at most four significant ones;
    // leading zeros are not limited but count as written digits.
    bool Number(int& value, int& digitCount)
    {
        SkipBlanks();
        value = 0;
        digitCount = 0;
        while (m_pos < m_text.size() && IsDigit(m_text[m_pos]) && value < 1000) {
            value = value * 10 + (m_text[m_pos] - '0');
            ++digitCount;
            ++m_pos;
        }
        return digitCount > 0 && !(m_pos < m_text.size() && IsDigit(m_text[m_pos]));
    }

    bool AtEnd() const
    {
        return m_pos == m_text.size();
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The one year from currentYear - 50 to currentYear + 49 that ends in these two digits.
int PlaceInCenturyWindow(int twoDigits, int currentYear)
{
    const int firstYear = currentYear - kCenturyWindow;
    return firstYear + ((twoDigits - firstYear) % 100 + 100) % 100;
}

} // namespace

std::optional<CalendarDate> ParseDate(
    std::string_view text, char dateSeparator, DateOrder dateOrder, const Clock& clock)
{
    DateScanner scanner(text);
    int numbers[3] = {};
    int digitCounts[3] = {};
    if (!scanner.Number(numbers[0], digitCounts[0]) || !scanner.Separator(dateSeparator)
        || !scanner.Number(numbers[1], digitCounts[1]))
        return std::nullopt;
    bool threeNumbers = false;
    // A separator after the second number either leads to the year or is the one
    // separator allowed at the end.
    if (scanner.Separator(dateSeparator) && scanner.Number(numbers[2], digitCounts[2])) {
        threeNumbers = true;
        scanner.Separator(dateSeparator);
    }
    scanner.SkipBlanks();
    if (!scanner.AtEnd())
        return std::nullopt;

    CalendarDate date;
    if (threeNumbers) {
        int yearDigits = 0;
        switch (dateOrder) {
        case DateOrder::MonthDayYear:
            date = {numbers[2], numbers[0], numbers[1]};
            yearDigits = digitCounts[2];
            break;
        case DateOrder::DayMonthYear:
            date = {numbers[2], numbers[1], numbers[0]};
            yearDigits = digitCounts[2];
            break;
        case DateOrder::YearMonthDay:
            date = {numbers[0], numbers[1], numbers[2]};
            yearDigits = digitCounts[0];
            break;
        }
        if (yearDigits <= 2)
            date.year = PlaceInCenturyWindow(date.year, clock.CurrentYear());
    } else {
        const bool dayFirst = dateOrder == DateOrder::DayMonthYear;
        date = {clock.CurrentYear(), dayFirst ? numbers[1] : numbers[0], dayFirst ? numbers[0] : numbers[1]};
    }

    if (date.year < 1 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1
        || date.day > DaysInMonth(date.year, date.month))
        return std::nullopt;
    return date;
}

} // namespace tbdm
