#pragma once

#include "core/csv/CellJudgement.h"
#include "core/csv/CellPlace.h"
#include "core/workbook/WorkbookCell.h"

#include <optional>
#include <string>

namespace tbdm {

// The text of a workbook cell as an extract value for a field of that kind, UTF-8, appended to
// out: text as written; a number in fixed notation, the shortest that reads back to the same
// double (12345678.9, never 1.23E+07); a percent times 100 (0.175 gives 17.5, by moving the
// decimal point, not by multiplying); a digit pattern as the format shows it (a ZIP keeps its
// leading zero), for an SSN or TIN its digits alone; a date MM/DD/YYYY (1900 or 1904 system,
// the 1900 system's leap day 02/29/1900 kept as the sheet shows it); a boolean TRUE or FALSE.
// Refused, with nothing appended: an error value, a formula without a value, a number of
// more than 15 significant digits in a field that identifies (a spreadsheet cannot hold it
// exactly), a cell that holds a line break.
std::optional<CellRefusal> AppendCellValue(
    const WorkbookCell& cell, CellKind kind, bool uses1904Dates, std::string& out);

} // namespace tbdm
