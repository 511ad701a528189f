#include "core/workbook/WorkbookRefusals.h"

#include <string>

namespace tbdm {
namespace {

CellRefusal Refusal(std::string_view cause, std::string_view fix)
{
    return {std::string(cause), std::string(fix)};
}

// Refusals are our own ASCII texts: an error value is short and ASCII in every program, and a
// workbook that stores anything else has it cut and shown as '?'.
std::string AsciiErrorValue(std::string_view errorValue)
{
    constexpr std::size_t kLongest = 32;
    std::string shown;
    for (const char c : errorValue.substr(0, kLongest))
        shown += (c >= ' ' && c <= '~') ? c : '?';
    return shown;
}

} // namespace

CellRefusal ErrorValueRefusal(std::string_view errorValue)
{
    return Refusal("the cell shows the error value " + AsciiErrorValue(errorValue) + ": its formula failed.",
        "correct the formula, or type the value, and save the workbook.");
}

CellRefusal NoCachedValueRefusal()
{
    return Refusal(
        "the cell's formula was saved without its value, as programs that do not calculate write it.",
        "open the workbook in a spreadsheet program, save it, and import it again.");
}

CellRefusal LongNumberRefusal()
{
    return Refusal(
        "the number has more than 15 digits, more than a spreadsheet holds exactly: its last digits "
        "are lost already.",
        "format the column as Text, type the numbers again, and save the workbook.");
}

CellRefusal LineBreakRefusal()
{
    return Refusal("the cell holds a line break; a value is one line.",
        "write the cell on one line and save the workbook.");
}

} // namespace tbdm
