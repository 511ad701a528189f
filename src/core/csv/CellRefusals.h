#pragma once

#include "core/csv/CellPlace.h"

#include <cstddef>
#include <string_view>

// Why the import refuses a cell, and what the person does in the sheet to fix it: each a
// sentence a spreadsheet user understands, the fix naming the cell format to choose.
namespace tbdm {

// An amount ("C", "c") or a number ("#", "w") the spreadsheet rounded to a few digits.
CellRefusal ScientificAmountRefusal();
CellRefusal ScientificNumberRefusal();
// A number that identifies (SSN, TIN, ZIP, account number) shown rounded, in any field.
CellRefusal ScientificIdentifierRefusal();

CellRefusal MoreThanCentsRefusal();
CellRefusal NegativeAmountRefusal();
CellRefusal DecimalCommaRefusal();

// A five-digit whole number in a date field: a serial date or MDDYY without its leading zero.
// The readings are MM/DD/YYYY and MM/DD/YY texts; the second is empty when it is no date.
CellRefusal SerialDateRefusal(std::string_view serialReading, std::string_view mddyyReading);
CellRefusal NotADateRefusal();
CellRefusal DateRequiredRefusal();
CellRefusal DayFirstColumnRefusal(int day, int month);
CellRefusal MixedDayFirstColumnRefusal();

// Digits only, fewer than the field holds: a number cell dropped its leading zeros.
CellRefusal ShortIdentifierRefusal(std::size_t digits);
CellRefusal ShortZipRefusal(std::size_t digits);
CellRefusal ShortZipExtensionRefusal(std::size_t digits);

// A row of the sheet's totals: the cell reads Total, or the row has amounts and no payee.
CellRefusal TotalsWordRefusal();
CellRefusal TotalsWithoutPayeeRefusal();

} // namespace tbdm
