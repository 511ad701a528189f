/*
 * Builds the CellRefusal values the import shows for a refused cell, each a cause sentence paired
 * with a fix sentence. Every public function passes its two texts through Refusal, which turns
 * them into owned strings. The two shared sentences kRounded and kDateFix keep the wording of
 * related refusals identical, and DigitsText phrases the three lost-leading-zero causes from one
 * pattern. Only SerialDateRefusal, DayFirstColumnRefusal and the Short* functions take arguments,
 * which they splice into the cause; every fix sentence is fixed text.
 */
#include "core/csv/CellRefusals.h"

#include <string>

namespace tbdm {
namespace {

// Cause shared by the three scientific-notation refusals, which differ only in the column format
// their fix names.
constexpr std::string_view kRounded = "the spreadsheet wrote the number rounded, in scientific notation, "
                                      "because the column was too narrow or in Scientific format.";
// Fix shared by the serial-date, not-a-date and both day-first refusals; DateRequiredRefusal words
// its own.
constexpr std::string_view kDateFix
    = "format the column as Date in the form MM/DD/YYYY (or YYYY-MM-DD) and export it again.";

CellRefusal Refusal(std::string_view cause, std::string_view fix)
{
    // Copies both views into std::string, so the refusal does not depend on the buffers the views
    // point into.
    return {std::string(cause), std::string(fix)};
}

// "the ZIP code has only 4 digits: the leading zero was lost."
std::string DigitsText(std::string_view what, std::size_t digits)
{
    // With digits 1 this reads "has only 1 digit"; any other count, 0 included, takes the plural
    // "digits".
    return std::string(what) + " has only " + std::to_string(digits) + (digits == 1 ? " digit" : " digits")
        + ": the leading zero was lost.";
}

} // namespace

CellRefusal ScientificAmountRefusal()
{
    return Refusal(kRounded, "format the column as Number with 2 decimals and export it again.");
}

CellRefusal ScientificNumberRefusal()
{
    return Refusal(kRounded, "format the column as Number and export it again.");
}

CellRefusal ScientificIdentifierRefusal()
{
    return Refusal(kRounded,
        "format the column as Text, enter the number with all its digits, and "
        "export it again.");
}

CellRefusal MoreThanCentsRefusal()
{
    return Refusal("the amount has more than two decimals; amounts are in dollars and cents.",
        "round the amount to cents in the sheet, or format the column as Number with 2 decimals, and "
        "export it again.");
}

CellRefusal NegativeAmountRefusal()
{
    return Refusal("this field cannot be negative.",
        "enter the amount without a minus sign or parentheses, or leave the cell empty, and export "
        "it again.");
}

CellRefusal DecimalCommaRefusal()
{
    return Refusal("the column's numbers are written with a decimal comma, so none of them can be "
                   "read safely (1,234 could be 1234 or 1.234).",
        "format the column's numbers for English (USA), with a decimal point, and export it again.");
}

CellRefusal SerialDateRefusal(std::string_view serialReading, std::string_view mddyyReading)
{
    // The reading goes in as given; the closing period is added only after the optional second
    // clause, so the sentence ends once.
    std::string cause = "a date cell exported as its serial number (this one is " + std::string(serialReading)
        + " in the 1900 date system)";
    // An empty mddyyReading means the five digits make no MDDYY date, so the second explanation is
    // left out.
    if (!mddyyReading.empty())
        cause += ", or a date typed MDDYY that lost its leading zero (" + std::string(mddyyReading) + ")";
    return Refusal(cause + ".", kDateFix);
}

CellRefusal NotADateRefusal()
{
    return Refusal("this is not a date the import can read: dates are read as MM/DD/YYYY, MM/DD/YY, "
                   "MMDDYYYY, YYYY-MM-DD or YYYY/MM/DD.",
        kDateFix);
}

CellRefusal DateRequiredRefusal()
{
    return Refusal("this field needs a date.", "enter the date as MM/DD/YYYY and export it again.");
}

CellRefusal DayFirstColumnRefusal(int day, int month)
{
    // For day 25 and month 12 the cause reads "(this one is day 25 of month 12)"; the numbers go
    // in as given.
    return Refusal("the column's dates are written day first (this one is day " + std::to_string(day)
            + " of month " + std::to_string(month)
            + "), and dates are read month first, so the column's other dates would be read with day "
              "and month swapped.",
        kDateFix);
}

CellRefusal MixedDayFirstColumnRefusal()
{
    return Refusal("the column holds dates written day first, like this one, beside dates written "
                   "month first, so its dates cannot be read safely.",
        kDateFix);
}

CellRefusal ShortIdentifierRefusal(std::size_t digits)
{
    // The fix names nine digits, where ShortZipRefusal's fix asks only for "all its digits".
    return Refusal(DigitsText("the number", digits),
        "format the column as Text, enter the number with all nine digits, and export it again.");
}

CellRefusal ShortZipRefusal(std::size_t digits)
{
    return Refusal(DigitsText("the ZIP code", digits),
        "format the column as Text, enter the ZIP code with all its digits, and export it again.");
}

CellRefusal ShortZipExtensionRefusal(std::size_t digits)
{
    // The extension's fix names four digits.
    return Refusal(DigitsText("the ZIP code extension", digits),
        "format the column as Text, enter the extension with all four digits, and export it again.");
}

CellRefusal TotalsWordRefusal()
{
    return Refusal("the row is a totals row, not a payee.", "remove the totals row and export it again.");
}

CellRefusal TotalsWithoutPayeeRefusal()
{
    return Refusal("the row has amounts but no name and no SSN or TIN: a totals row, not a payee.",
        "remove the totals row and export it again.");
}

} // namespace tbdm
