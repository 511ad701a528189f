/*
 * Backs the problems window. The constructor turns each problem into a row of eight display
 * strings once, and the table keeps three layers of indices over them. m_rows stays in file order,
 * m_sorted holds every row index in the sort order, and m_order keeps the entries of m_sorted
 * whose severity is shown. Sort and ShowSeverity each change their layer and then call ApplyFilter
 * to rebuild m_order. A row given to Cell, RowSeverity, Explanation or RowsAsText is therefore a
 * position in m_order, and it is valid only until the next Sort or ShowSeverity.
 */
#include "app/report/ProblemsTable.h"

#include "app/report/FindingTexts.h"
#include "app/report/ReportFormats.h"
#include "app/report/SpreadsheetCell.h"
#include "app/report/Utf8Text.h"
#include "core/io/SafeFileWriter.h"

#include <algorithm>
#include <filesystem>

namespace tbdm::app {
namespace {

// Zero means the problem has no such part, so the cell stays empty.
std::string NumberOrEmpty(std::uint64_t number)
{
    return number > 0 ? std::to_string(number) : std::string();
}

// Reached only for number columns, so the default case stands for Line.
std::uint64_t NumberOf(const Problem& problem, ProblemColumn column)
{
    switch (column) {
    case ProblemColumn::Severity:
        // The captions' index order shows Error, Warning, Notice, so ascending puts errors first.
        return static_cast<std::uint64_t>(problem.GetSeverity());
    case ProblemColumn::Record:
        return problem.record;
    case ProblemColumn::Field:
        return problem.field;
    default:
        return problem.line;
    }
}

bool IsNumberColumn(ProblemColumn column)
{
    return column == ProblemColumn::Severity || column == ProblemColumn::Record
        || column == ProblemColumn::Field || column == ProblemColumn::Line;
}

std::string WithoutTabsAndBreaks(std::string text)
{
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return text;
}

} // namespace

std::string_view ProblemColumnTitle(ProblemColumn column)
{
    constexpr std::array<std::string_view, kProblemColumnCount> kTitles
        = {"Severity", "Code", "Record", "Field", "Label", "Line", "Value", "Message"};
    return kTitles[static_cast<std::size_t>(column)];
}

ProblemsTable::ProblemsTable(ProblemReport report)
    : m_report(std::move(report))
    , m_summary(ReportSummaryText(m_report, kClientLinesInWindow))
{
    m_rows.reserve(m_report.problems.size());
    for (const Problem& problem : m_report.problems) {
        // A problem outside any record shows no label or value, whatever those members hold.
        const bool inRecord = problem.record > 0;
        const FindingEntry& entry = CatalogueEntry(problem.kind);
        m_rows.push_back({std::string(SeverityName(entry.severity)), std::string(entry.code),
            NumberOrEmpty(problem.record), NumberOrEmpty(problem.field),
            inRecord ? Windows1252ToUtf8(problem.label) : std::string(), NumberOrEmpty(problem.line),
            inRecord ? Windows1252ToUtf8(problem.value) : std::string(), ProblemMessageUtf8(problem)});
        // m_sorted starts as 0, 1, 2, ..., which is file order.
        m_sorted.push_back(m_sorted.size());
    }
    ApplyFilter();
}

const std::string& ProblemsTable::Cell(std::size_t row, ProblemColumn column) const
{
    // row must be below RowCount(); it is looked up in m_order first, then in m_rows.
    return m_rows[m_order[row]][static_cast<std::size_t>(column)];
}

Severity ProblemsTable::RowSeverity(std::size_t row) const
{
    return m_report.problems[m_order[row]].GetSeverity();
}

std::string ProblemsTable::Explanation(std::size_t row) const
{
    return FindingExplanationText(CatalogueEntry(m_report.problems[m_order[row]].kind));
}

void ProblemsTable::ShowSeverity(Severity severity, bool shown)
{
    m_shown[static_cast<std::size_t>(severity)] = shown;
    ApplyFilter();
}

std::string ProblemsTable::FilterCaption(Severity severity) const
{
    constexpr std::array<std::string_view, kSeverityCount> kCaptions = {"&Errors", "&Warnings", "&Notices"};
    return std::string(kCaptions[static_cast<std::size_t>(severity)]) + " ("
        + std::to_string(m_report.Count(severity)) + ")";
}

void ProblemsTable::ApplyFilter()
{
    // Rebuilt from m_sorted each time, so hiding and showing again restores the current sort
    // order.
    m_order.clear();
    for (const std::size_t index : m_sorted) {
        if (ShowsSeverity(m_report.problems[index].GetSeverity()))
            m_order.push_back(index);
    }
}

void ProblemsTable::Sort(ProblemColumn column, SortOrder order)
{
    // Back to file order first, so that equal rows always come in the order of the file.
    std::sort(m_sorted.begin(), m_sorted.end());
    const auto columnIndex = static_cast<std::size_t>(column);
    // Number columns compare the numbers, so record 9 precedes 10, where text would put "10"
    // first. Other columns compare the UTF-8 bytes, so the comparison is case-sensitive.
    const auto less = [&](std::size_t a, std::size_t b) {
        if (IsNumberColumn(column))
            return NumberOf(m_report.problems[a], column) < NumberOf(m_report.problems[b], column);
        return m_rows[a][columnIndex] < m_rows[b][columnIndex];
    };
    // Descending swaps the comparator's arguments instead of reversing the result, so stable_sort
    // still leaves equal rows in file order.
    if (order == SortOrder::Ascending)
        std::stable_sort(m_sorted.begin(), m_sorted.end(), less);
    else
        std::stable_sort(
            m_sorted.begin(), m_sorted.end(), [&](std::size_t a, std::size_t b) { return less(b, a); });
    ApplyFilter();
}

std::string ProblemsTable::RowsAsText(std::span<const std::size_t> rows) const
{
    // The column titles first, so that the pasted cells say what they are.
    std::string text;
    for (std::size_t column = 0; column < kProblemColumnCount; ++column) {
        if (column > 0)
            text += '\t';
        text += ProblemColumnTitle(static_cast<ProblemColumn>(column));
    }
    text += '\n';
    for (const std::size_t row : rows) {
        for (std::size_t column = 0; column < kProblemColumnCount; ++column) {
            if (column > 0)
                text += '\t';
            text += WithoutTabsAndBreaks(SpreadsheetCell(Cell(row, static_cast<ProblemColumn>(column))));
        }
        text += '\n';
    }
    return text;
}

std::string ProblemsTable::SuggestedCsvName() const
{
    // Example: the path "data/jan.txt" gives "jan-problems.csv".
    return std::filesystem::path(m_report.extractPath).stem().string() + "-problems.csv";
}

void ProblemsTable::SaveCsv(const std::string& path) const
{
    // Writes m_report, not the rows, so sorting and filtering have no effect on the file.
    WriteFileSafely(path, ReportAsCsv(m_report));
}

} // namespace tbdm::app
