/*
 * Builds the ShownTable values for the import window's mapping, preview and problems tables from
 * the session, converting UTF-8, or Windows-1252 for field labels, into wide text. In the mapping
 * and problems tables, images holds one entry per row in step with rows, and I_IMAGENONE fills the
 * rows that have no icon.
 */
#include "desktop-win32/import/ImportTables.h"

#include "app/import/ImportTexts.h"
#include "core/platform/WideText.h"
#include "desktop-win32/problems/SeverityIcons.h"

#include <span>
#include <string_view>

namespace tbdm::win32 {
namespace {

std::vector<std::wstring> TitlesOf(std::span<const std::string_view> titles)
{
    std::vector<std::wstring> shown;
    for (const std::string_view title : titles)
        shown.push_back(WideFromUtf8(title));
    return shown;
}

// Row 0 is shown as an empty cell; 12 becomes "12".
std::wstring RowNumber(std::uint64_t row)
{
    return row == 0 ? std::wstring() : std::to_wstring(row);
}

} // namespace

std::wstring RefusedCell(const std::string& utf8)
{
    // The cell's text between exclamation marks: "abc" becomes "!abc!".
    return L"!" + WideFromUtf8(utf8) + L"!";
}

ShownTable MappingTable(const app::ImportSession& session)
{
    ShownTable table{TitlesOf(app::kMappingColumnTitles), {}, {}};
    const std::vector<std::string> choices = session.FieldChoices();
    for (const app::MappingRow& row : session.Mapping()) {
        // Entry 0 of the choices is taken for a column with no field, so field n is entry n + 1;
        // an index past the list leaves the cell empty.
        const std::size_t choice = row.field ? *row.field + 1 : 0;
        table.rows.push_back({WideFromUtf8(row.column), WideFromUtf8(row.header),
            choice < choices.size() ? WideFromUtf8(choices[choice]) : std::wstring(),
            WideFromUtf8(app::MappingSourceText(row.source))});
        // A column whose header names no field is marked with the warning sign.
        table.images.push_back(row.unmatched ? SeverityIcons::ImageOf(Severity::Warning) : I_IMAGENONE);
    }
    return table;
}

ShownTable PreviewTable(const app::ImportSession& session)
{
    // The first column is the sheet's row number; the preview fields' labels follow it.
    ShownTable table{{WideFromUtf8(app::kPreviewRowTitle)}, {}, {}};
    for (const std::size_t field : session.PreviewFields())
        table.titles.push_back(WideFromWindows1252(session.Fields().at(field).label));
    for (const app::PreviewRow& record : session.Preview()) {
        std::vector<std::wstring> cells{RowNumber(record.row)};
        for (std::size_t index = 0; index < record.values.size(); ++index) {
            // A refused list shorter than the values counts the cells past its end as accepted.
            const bool refused = index < record.refused.size() && record.refused[index];
            cells.push_back(refused ? RefusedCell(record.values[index]) : WideFromUtf8(record.values[index]));
        }
        table.rows.push_back(std::move(cells));
    }
    return table;
}

ShownTable ProblemsTable(const app::ImportSession& session)
{
    ShownTable table{TitlesOf(app::kProblemColumnTitles), {}, {}};
    for (const app::ImportProblem& problem : session.Problems()) {
        // The columns are in the order of kProblemColumnTitles: severity, row, column, header,
        // cell, cause and fix.
        table.rows.push_back({WideFromUtf8(SeverityName(problem.severity)), RowNumber(problem.row),
            WideFromUtf8(problem.column), WideFromUtf8(problem.header), WideFromUtf8(problem.cell),
            WideFromUtf8(problem.cause), WideFromUtf8(problem.fix)});
        table.images.push_back(SeverityIcons::ImageOf(problem.severity));
    }
    // Past those listed, the count: the person knows the list is not the whole story.
    if (const std::uint64_t more = session.UnlistedProblems(); more > 0) {
        // The count goes in the cause column and the advice in the fix column, with every other
        // cell left empty.
        table.rows.push_back({L"", L"", L"", L"", L"", std::to_wstring(more) + L" more not listed",
            L"Fix those listed, then Check again."});
        // The count row has no icon, but it keeps images in step with rows.
        table.images.push_back(I_IMAGENONE);
    }
    return table;
}

} // namespace tbdm::win32
