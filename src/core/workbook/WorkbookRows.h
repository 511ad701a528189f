#pragma once

#include "core/csv/RowSource.h"
#include "core/workbook/WorkbookCell.h"

#include <functional>
#include <set>

namespace tbdm {

// A workbook's sheet as rows of text for the import. Each carried cell is written by its type
// and its field's kind (AppendCellValue); one it refuses goes to the problems, empty. Until the
// header row is read every cell is shown as text, a line break as a blank (a header cell may
// wrap). A row gives a cell for every header; a cell with content right of the last header is
// data no field takes, refused or skipped as a column with no header is.
class WorkbookRows final : public RowSource {
public:
    // noHeaderRow makes the message when no row names a field: it may read the whole book.
    WorkbookRows(SheetRows& sheet, bool uses1904Dates, Text trailer, std::function<Text()> noHeaderRow);

    bool Next(CsvRow& row) override;

    CsvEncoding Encoding() const override
    {
        return CsvEncoding::Utf8;
    }
    bool IsAscii() const override
    {
        return false;
    }
    void AppendText(
        std::string_view cell, std::uint64_t row, std::size_t column, std::string& out) const override;
    void StartData(SheetColumns columns) override;
    std::uint64_t BytesRead() const override
    {
        return m_sheet.FileBytesRead();
    }
    std::optional<Text> NoHeaderRow() const override
    {
        return m_noHeaderRow();
    }
    std::uint64_t HiddenRows() const override
    {
        return m_hiddenRows;
    }
    std::vector<std::string> SkippedNotes() const override;

private:
    void AppendHeaderCell(const WorkbookCell& cell);
    void AppendDataCell(const WorkbookCell& cell, std::size_t column);
    void CheckPastLastHeader(std::size_t column);

    SheetRows& m_sheet;
    bool m_1904;
    Text m_trailer;
    std::function<Text()> m_noHeaderRow;
    WorkbookRow m_row;
    std::string m_text; // the row's cells one after another
    std::vector<std::size_t> m_ends;
    bool m_data = false;
    SheetColumns m_columns;
    std::set<std::size_t> m_pastLastHeader; // columns told already, from 1
    std::uint64_t m_hiddenRows = 0;
};

} // namespace tbdm
