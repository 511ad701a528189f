/*
 * Turns a sheet's stream of WorkbookRows into the import's rows of text. Next reads one sheet row,
 * writes each cell's text into m_text one after another, records where each ends in m_ends, then
 * hands out views cut from m_text; those views last only until the next call, because both buffers
 * are reused. Before StartData every cell is written as header text and a row is as wide as its
 * cells. After StartData a row is as wide as the headers, each cell is written by its column's
 * kind, and a refused cell goes to the problems and is left empty.
 */
#include "core/workbook/WorkbookRows.h"

#include "core/csv/CellText.h"
#include "core/csv/CsvMessages.h"
#include "core/csv/ImportProblems.h"
#include "core/csv/Utf8.h"
#include "core/messages/UserError.h"
#include "core/workbook/CellValueText.h"

#include <algorithm>

namespace tbdm {
namespace {

// A cell as the person sees it in the sheet, UTF-8.
std::string ShownUtf8(const WorkbookCell& cell)
{
    // A number is shown with a null shape, which stands for General, so a percent or date cell's
    // message shows the number the cell stores.
    if (cell.type == CellType::Number) {
        std::string text;
        const WorkbookCell general{CellType::Number, {}, cell.number, nullptr};
        AppendCellValue(general, CellKind::Amount, false, text);
        return text;
    }
    // A formula saved without its value is shown as its formula, with its leading "=".
    if (cell.type == CellType::NoCachedValue)
        return "=" + std::string(cell.text);
    // Line breaks become blanks so the shown cell stays on one line of the message.
    std::string text(cell.text);
    std::ranges::replace(text, '\n', ' ');
    std::ranges::replace(text, '\r', ' ');
    return text;
}

// A cell as the person sees it in the sheet, Windows-1252, for a message about it.
std::string ShownCell(const WorkbookCell& cell)
{
    return CellText(ShownUtf8(cell), CsvEncoding::Utf8);
}

} // namespace

WorkbookRows::WorkbookRows(
    SheetRows& sheet, bool uses1904Dates, Text trailer, std::function<Text()> noHeaderRow)
    : m_sheet(sheet)
    , m_1904(uses1904Dates)
    , m_trailer(std::move(trailer))
    , m_noHeaderRow(std::move(noHeaderRow))
{
}

bool WorkbookRows::Next(CsvRow& row)
{
    // The sheet's own faults and SheetReadAgain pass through to the caller unchanged.
    if (!m_sheet.Next(m_row))
        return false;
    m_text.clear();
    m_ends.clear();
    // With three headers, a row of five cells writes columns 1 to 3 and leaves 4 and 5 to the loop
    // below, while a row of one cell writes columns 2 and 3 as empty cells, so every data row has
    // one cell per header.
    const std::size_t width = m_data ? m_columns.headers->size() : m_row.cells.size();
    for (std::size_t column = 0; column < width; ++column) {
        const WorkbookCell cell = column < m_row.cells.size() ? m_row.cells[column] : WorkbookCell{};
        if (m_data)
            AppendDataCell(cell, column);
        else
            AppendHeaderCell(cell);
        m_ends.push_back(m_text.size());
    }
    // Before the header the width is the cell count, so this loop has nothing to do;
    // CheckPastLastHeader also returns at once until StartData.
    for (std::size_t column = width; column < m_row.cells.size(); ++column) {
        if (m_row.cells[column].type != CellType::Empty)
            CheckPastLastHeader(column + 1);
    }
    // Only data rows are counted; hidden rows above or at the header are not.
    if (m_data && m_row.hidden)
        ++m_hiddenRows;
    row.number = m_row.number;
    row.cells.clear();
    std::size_t start = 0;
    // With m_text "abcde" and m_ends {2, 2, 5} the cells are "ab", "" and "cde".
    for (const std::size_t end : m_ends) {
        row.cells.push_back(std::string_view(m_text).substr(start, end - start));
        start = end;
    }
    return true;
}

void WorkbookRows::AppendHeaderCell(const WorkbookCell& cell)
{
    const std::size_t start = m_text.size();
    // A header cell is never refused: when AppendCellValue refuses it, its partial text is cut
    // away and the cell is written as shown in the sheet instead.
    if (AppendCellValue(cell, CellKind::Amount, m_1904, m_text)) {
        m_text.resize(start);
        m_text += ShownUtf8(cell);
    }
    std::replace_if(
        m_text.begin() + static_cast<std::ptrdiff_t>(start), m_text.end(),
        [](char c) { return c == '\n' || c == '\r'; }, ' ');
}

void WorkbookRows::AppendDataCell(const WorkbookCell& cell, std::size_t column)
{
    // kinds is indexed from 0, like the row's cells; an empty kind means no field takes the
    // column.
    const std::optional<CellKind> kind = m_columns.kinds[column];
    if (!kind) { // carried by no field: only whether it holds anything matters
        AppendHeaderCell(cell);
        return;
    }
    const std::size_t start = m_text.size();
    // On a refusal the cell's text is cut back to where it began, so it reaches the import empty,
    // and the problems get its place, counted from column 1, with the text the sheet shows.
    if (const std::optional<CellRefusal> refusal = AppendCellValue(cell, *kind, m_1904, m_text)) {
        m_text.resize(start);
        const CellPlace place = SheetPlace(m_row.number, column + 1, m_columns.headers);
        m_columns.problems->AddInRow(place, ShownCell(cell), *refusal);
    }
}

void WorkbookRows::CheckPastLastHeader(std::size_t column)
{
    // Each column is told at most once per sheet, because insert reports false for a column
    // already in the set.
    if (!m_data || !m_pastLastHeader.insert(column).second)
        return;
    // A skipped column stays in the set, so SkippedNotes can name it later.
    if (m_columns.unknownColumns == UnknownColumns::Skip)
        return;
    // column counts from 1 and the cells from 0.
    const WorkbookCell& cell = m_row.cells[column - 1];
    const CellPlace place = SheetPlace(m_row.number, column, m_columns.headers);
    m_columns.problems->AddInRow(place, ShownCell(cell), UnnamedColumnRefusal(m_columns.headerRow));
}

std::vector<std::string> WorkbookRows::SkippedNotes() const
{
    std::vector<std::string> notes;
    // Only skipped columns get notes; otherwise each was already refused in the row where it first
    // held something.
    if (m_columns.unknownColumns == UnknownColumns::Skip) {
        for (const std::size_t column : m_pastLastHeader)
            notes.push_back(UnnamedColumnNote(column));
    }
    return notes;
}

void WorkbookRows::AppendText(
    std::string_view cell, std::uint64_t row, std::size_t column, std::string& out) const
{
    // The cell is converted into out. When the conversion fails, the place names the header only
    // once data has started, since headers are unknown before then.
    if (const std::optional<std::string> what = TranscodeFaultText(Utf8ToWindows1252(cell, out))) {
        const std::vector<std::string>* headers = m_data ? m_columns.headers : nullptr;
        throw UserError(CellFaultMessage(SheetPlace(row, column, headers), *what, m_trailer));
    }
}

void WorkbookRows::StartData(SheetColumns columns)
{
    // From here on Next makes every row as wide as the headers and writes each cell by its
    // column's kind.
    m_columns = std::move(columns);
    m_data = true;
}

} // namespace tbdm
