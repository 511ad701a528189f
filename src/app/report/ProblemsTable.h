#pragma once

#include "core/extract/ProblemReport.h"
#include "core/findings/Severity.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tbdm::app {

enum class ProblemColumn { Severity, Code, Record, Field, Label, Line, Value, Message };
inline constexpr std::size_t kProblemColumnCount = 8;

enum class SortOrder { Ascending, Descending };

// "Severity", "Code", "Record", "Field", "Label", "Line", "Value", "Message".
std::string_view ProblemColumnTitle(ProblemColumn column);

// What the problems window shows of a full verification report: the summary above, a table
// of one row per problem kept, sortable by any column and filtered by severity, the
// explanation of a row's kind, rows copied as text, and the whole report saved as CSV. All
// texts are UTF-8.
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
    // row counts the shown rows in the current order; an empty text where a problem has no
    // such part.
    const std::string& Cell(std::size_t row, ProblemColumn column) const;
    Severity RowSeverity(std::size_t row) const;
    // The catalogue's entry for the row's kind, as FindingExplanationText gives it.
    std::string Explanation(std::size_t row) const;

    // Stable, so rows equal in column keep their order; record, field and line sort as
    // numbers, severity from the gravest.
    void Sort(ProblemColumn column, SortOrder order);

    // Every severity is shown at first. Hiding one keeps the order and the counts of the
    // summary, which always tell the whole report.
    void ShowSeverity(Severity severity, bool shown);
    bool ShowsSeverity(Severity severity) const
    {
        return m_shown[static_cast<std::size_t>(severity)];
    }
    // "&Errors (N)", "&Warnings (N)", "&Notices (N)": a filter's caption with the count of the
    // whole report, kept findings and those past the limit alike.
    std::string FilterCaption(Severity severity) const;

    // A line of the column titles, then the given rows (current order) one per line, their
    // cells separated by tabs, as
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
    std::vector<std::size_t> m_sorted; // every row in the current order -> index into m_rows
    std::vector<std::size_t> m_order; // the shown rows of m_sorted
    std::array<bool, kSeverityCount> m_shown{true, true, true};

    void ApplyFilter();
};

} // namespace tbdm::app
