/*
 * Prepares report cells for a spreadsheet and a CSV file. SpreadsheetCell puts an apostrophe
 * before any text a spreadsheet could take as a formula, but spares plain numbers. IsPlainNumber
 * recognises those numbers by counting digit runs with DigitCount. CsvQuoted quotes a cell
 * separately, only when it holds a comma, a quote or a line break.
 */
#include "app/report/SpreadsheetCell.h"

namespace tbdm::app {
namespace {

constexpr std::string_view kFormulaStarts = "=+-@\t\r";

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The number of digits at the start of text.
std::size_t DigitCount(std::string_view text)
{
    std::size_t count = 0;
    while (count < text.size() && IsDigit(text[count]))
        ++count;
    return count;
}

} // namespace

bool IsPlainNumber(std::string_view text)
{
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    const std::size_t whole = DigitCount(text);
    if (whole == 0)
        return false;
    text.remove_prefix(whole);
    if (text.empty())
        return true;
    // After the whole part, only a point followed by nothing but digits may remain. "12.5" passes,
    // while "12." and "12.5x" fail because the digit count falls short of the rest.
    return text.front() == '.' && text.size() > 1 && DigitCount(text.substr(1)) == text.size() - 1;
}

std::string SpreadsheetCell(std::string_view text)
{
    // The common advice against formula injection: a leading apostrophe makes the cell text.
    if (text.empty() || kFormulaStarts.find(text.front()) == std::string_view::npos || IsPlainNumber(text))
        return std::string(text);
    return "'" + std::string(text);
}

std::string CsvQuoted(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string field = "\"";
    for (const char c : text) {
        if (c == '"')
            field += '"';
        field += c;
    }
    return field + "\"";
}

} // namespace tbdm::app
