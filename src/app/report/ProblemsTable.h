#pragma once

#include "core/extract/ProblemReport.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tbdm::app {

enum class ProblemColumn { Record, Field, Label, Line, Value, Message };
inline constexpr std::size_t kProblemColumnCount = 6;

enum class SortOrder { Ascending, Descending };

// "Record", "Field", "Label", "Line", "Value", "Message".
std::string_view ProblemColumnTitle(ProblemColumn column);

// What the problems window shows of a full verification report: the summary above, a table
// of one row per problem kept, sortable by any column, rows copied as text, and the whole
// report saved as CSV. All texts are UTF-8.
class ProblemsTable {
public:
    explicit ProblemsTable(ProblemReport report);

    const ProblemReport& Report() const
    {
        return m_report;
    }
    const std::string& SummaryText() const
    {
        return m_summary;
    }
    std::size_t RowCount() const
    {
        return m_order.size();
    }
    // row counts in the current order; an empty text where a problem has no such part.
    const std::string& Cell(std::size_t row, ProblemColumn column) const;

    // Stable, so rows equal in column keep their order; record, field and line sort as numbers.
    void Sort(ProblemColumn column, SortOrder order);

    // The given rows (current order) one per line, their cells separated by tabs, as
    // spreadsheets paste them; a cell that would start a formula starts with "'"
    // (SpreadsheetCell), then a tab or line break inside a cell becomes a blank.
    std::string RowsAsText(std::span<const std::size_t> rows) const;

    // The name a save dialog first offers: the extract's name with "-problems.csv".
    std::string SuggestedCsvName() const;

    // The whole report as CSV, in file order whatever the table's order; throws UserError
    // "Cannot create file ..." when path cannot be written, leaving any old file as it was.
    void SaveCsv(const std::string& path) const;

private:
    using Row = std::array<std::string, kProblemColumnCount>;

    ProblemReport m_report;
    std::string m_summary;
    std::vector<Row> m_rows; // in file order
    std::vector<std::size_t> m_order; // row of the table -> index into m_rows
};

} // namespace tbdm::app
