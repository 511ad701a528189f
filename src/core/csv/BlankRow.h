#pragma once

#include "core/csv/RowSource.h"
#include "core/text/TextHelpers.h"

#include <algorithm>

namespace tbdm {

// A row whose every cell is empty or blank, as spreadsheets write an empty line, ",,,"
// included; it holds no record and is skipped.
inline bool IsBlankRow(const CsvRow& row)
{
    return std::all_of(
        row.cells.begin(), row.cells.end(), [](std::string_view cell) { return Trim(cell).empty(); });
}

} // namespace tbdm
