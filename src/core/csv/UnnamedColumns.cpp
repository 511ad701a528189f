/*
 * Watches the columns with an empty header across the data rows: each column is refused, or only
 * noted, at the first row where it holds non-blank text, and is then no longer watched, so a
 * column yields at most one refusal.
 */
#include "core/csv/UnnamedColumns.h"

#include "core/csv/CellPlace.h"
#include "core/csv/CellText.h"
#include "core/csv/CsvMessages.h"
#include "core/text/TextHelpers.h"

#include <algorithm>

namespace tbdm {

UnnamedColumns::UnnamedColumns(
    std::vector<std::size_t> columns, std::uint64_t headerRow, UnknownColumns unknown)
    : m_unseen(std::move(columns))
    , m_headerRow(headerRow)
    , m_unknown(unknown)
{
}

void UnnamedColumns::Check(const CsvRow& row, CsvEncoding encoding, ImportProblems& problems)
{
    const auto holdsData
        = [&](std::size_t column) { return column < row.cells.size() && !Trim(row.cells[column]).empty(); };
    for (std::size_t column : m_unseen) {
        if (!holdsData(column))
            continue;
        m_withData.push_back(column);
        if (m_unknown == UnknownColumns::Refuse) {
            problems.AddInRow({row.number, column + 1, {}}, CellText(row.cells[column], encoding),
                UnnamedColumnRefusal(m_headerRow));
        }
    }
    // This runs after the loop rather than inside it, since the loop iterates over m_unseen; the
    // same test on the same row drops exactly the columns just recorded.
    std::erase_if(m_unseen, holdsData);
}

std::vector<std::string> UnnamedColumns::SkippedNotes() const
{
    std::vector<std::size_t> columns = m_withData;
    std::sort(columns.begin(), columns.end());
    std::vector<std::string> notes;
    for (std::size_t column : columns)
        notes.push_back(UnnamedColumnNote(column + 1));
    return notes;
}

} // namespace tbdm
