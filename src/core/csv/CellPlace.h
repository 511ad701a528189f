#pragma once

#include "core/messages/Text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Where a problem of an import is: a person looks for it in the sheet, so a place is said as
// the spreadsheet shows it, by row and column letter, with the column's header.
namespace tbdm {

// The spreadsheet's name of a column counted from 1: A ... Z, AA ... AZ, BA ...
std::string ColumnLetters(std::size_t column);

struct CellPlace {
    std::uint64_t row = 0; // the file's line, from 1
    std::size_t column = 0; // from 1
    std::string_view header; // Windows-1252, as the header row holds it; empty for none
};

// The place of a cell of a sheet whose header row is headers (null before it is read): a
// column past the header row's cells has no header.
CellPlace SheetPlace(std::uint64_t row, std::size_t column, const std::vector<std::string>* headers);

// "Row 3, column B (Taxpayer id): ", or "Row 3, column J: " for a column with no header.
Text PlaceText(const CellPlace& place);

// What an import refuses a cell for, and what the person does about it. Both are our own
// texts (ASCII), each a sentence ending in a full stop.
struct CellRefusal {
    std::string cause;
    std::string fix;
};

// PlaceText, the cell as written in quotes, ": ", the cause, CR LF, "Fix: " and the fix:
//   Row 3, column B (Taxpayer id): "12345678": the leading zero was lost.
//   Fix: format the column as Text and export it again.
// cell is Windows-1252, as the import turned it; a long one is cut.
Text CellRefusalMessage(const CellPlace& place, std::string_view cell, const CellRefusal& refusal);

} // namespace tbdm
