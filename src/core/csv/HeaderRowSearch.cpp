/*
 * Reads rows from a RowSource up to the header row. It takes either the row a person named or the
 * first non-blank row in which some cell, decoded with the reader's encoding, names a field
 * through FieldOfHeader. Rows are decoded whole through AppendText only when they become the
 * header, so a fault in other rows' text is never raised here. When a row is found, the reader has
 * already consumed it, and the data follows. rowsAbove counts the rows with content that were
 * skipped.
 */
#include "core/csv/HeaderRowSearch.h"

#include "core/csv/BlankRow.h"
#include "core/csv/CellText.h"
#include "core/csv/ColumnMapping.h"
#include "core/csv/CsvMessages.h"
#include "core/messages/UserError.h"

#include <algorithm>

namespace tbdm {
namespace {

HeaderRow HeaderOf(const RowSource& reader, std::uint64_t number, const std::vector<std::string>& cells)
{
    HeaderRow header{number, {}, 0};
    for (std::size_t i = 0; i < cells.size(); ++i)
        reader.AppendText(cells[i], number, i + 1, header.headers.emplace_back());
    return header;
}

std::vector<std::string> Cells(const CsvRow& row)
{
    return {row.cells.begin(), row.cells.end()};
}

HeaderRow NamedHeaderRow(RowSource& reader, std::uint64_t wanted, std::string_view csvPath)
{
    CsvRow row;
    std::uint64_t above = 0;
    // above counts the rows with content before the named row; the loop ends on the named row, a
    // later row, or the end of the file.
    while (reader.Next(row) && row.number < wanted)
        above += IsBlankRow(row) ? 0u : 1u;
    // At the end of the file row still holds the last row read, so its number differs from the one
    // named and the search throws; a blank named row throws as well.
    if (row.number != wanted || IsBlankRow(row))
        throw UserError(HeaderRowNotFoundMessage(wanted, csvPath));
    HeaderRow header = HeaderOf(reader, row.number, Cells(row));
    header.rowsAbove = above;
    return header;
}

bool NamesAField(const CsvRow& row, CsvEncoding encoding, const HeaderSearch& search)
{
    return std::any_of(row.cells.begin(), row.cells.end(), [&](std::string_view cell) {
        return FieldOfHeader(CellText(cell, encoding), *search.fields, search.map).has_value();
    });
}

} // namespace

HeaderRow FindHeaderRow(RowSource& reader, const HeaderSearch& search)
{
    if (search.headerRow)
        return NamedHeaderRow(reader, *search.headerRow, search.csvPath);
    CsvRow row;
    // The first row with content, kept as the file holds it: a fault in its text matters only
    // when it is taken as the header row.
    std::uint64_t firstNumber = 0;
    std::vector<std::string> firstCells;
    std::uint64_t above = 0;
    // Only rows with content count toward the limit, so any number of blank rows may stand above
    // the header.
    while (above < kHeaderSearchRows && reader.Next(row)) {
        if (IsBlankRow(row))
            continue;
        if (NamesAField(row, reader.Encoding(), search)) {
            HeaderRow header = HeaderOf(reader, row.number, Cells(row));
            header.rowsAbove = above;
            return header;
        }
        // Only the first row with content is kept; firstNumber stays 0 when no such row was read.
        if (above++ == 0) {
            firstNumber = row.number;
            firstCells = Cells(row);
        }
    }
    // A workbook names its sheets instead: the data may be on another.
    if (std::optional<Text> message = reader.NoHeaderRow())
        throw UserError(std::move(*message));
    if (firstNumber == 0)
        throw UserError(NoHeaderRowMessage(search.csvPath));
    // The fallback header's rowsAbove stays 0, as HeaderOf sets it.
    HeaderRow header = HeaderOf(reader, firstNumber, firstCells);
    header.namesField = false;
    return header;
}

} // namespace tbdm
