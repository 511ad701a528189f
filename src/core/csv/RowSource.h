#pragma once

#include "core/csv/CellJudgement.h"
#include "core/csv/ColumnMapping.h"
#include "core/messages/Text.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tbdm {

enum class CsvEncoding { Utf8, Windows1252 };

// One row as the file holds it; cells are raw bytes, valid until the next row is read.
struct CsvRow {
    std::uint64_t number = 0; // the file's line, from 1
    std::vector<std::string_view> cells;
};

class ImportProblems;

// What the rows below the header row are read for, once the columns are mapped.
struct SheetColumns {
    const std::vector<std::string>* headers = nullptr;
    // By the sheet's column, from 0: the kind of the field it carries; none for a column
    // that carries none.
    std::vector<std::optional<CellKind>> kinds;
    std::uint64_t headerRow = 0;
    UnknownColumns unknownColumns = UnknownColumns::Refuse;
    ImportProblems* problems = nullptr;
};

// The rows of a sheet as text, from a CSV file or a workbook's sheet, for the import.
class RowSource {
public:
    virtual ~RowSource() = default;

    // False at the end. Blank rows may be returned too.
    virtual bool Next(CsvRow& row) = 0;

    virtual CsvEncoding Encoding() const = 0;

    // Whether every cell is ASCII: then cells are Windows-1252 as they stand.
    virtual bool IsAscii() const = 0;

    // Appends a cell's text as Windows-1252 to out; a fault names the cell.
    virtual void AppendText(
        std::string_view cell, std::uint64_t row, std::size_t column, std::string& out) const = 0;

    // The header row is read and the columns are mapped: from now on a fault names its cell as a
    // spreadsheet does, by column letter and header, and a row has a cell for every header.
    virtual void StartData(SheetColumns columns) = 0;

    // The bytes of the file taken so far, for a progress line.
    virtual std::uint64_t BytesRead() const = 0;

    // What to tell when no row names a field: none to take the first row with content as the
    // header row, whose headers are then told as naming no field.
    virtual std::optional<Text> NoHeaderRow() const
    {
        return std::nullopt;
    }

    // Rows given that the sheet hides (hidden or filtered out): data all the same.
    virtual std::uint64_t HiddenRows() const
    {
        return 0;
    }

    // Notes of columns the source skipped.
    virtual std::vector<std::string> SkippedNotes() const
    {
        return {};
    }
};

} // namespace tbdm
