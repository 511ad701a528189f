/*
 * Collects the cells an import refuses. Add counts a cell at once, while AddInRow holds the
 * current row's refusals until EndRow sorts them by column and counts them, so EndRow must run
 * after each row and before ThrowIfAny or the held cells are lost from the count. Only the first
 * kListed cells are kept whole, but every cell is counted. ThrowIfAny turns the kept cells and the
 * count into one message.
 */
#include "core/csv/ImportProblems.h"

#include "core/messages/UserError.h"

#include <algorithm>
#include <string>

namespace tbdm {
namespace {

RefusedCell Refused(const CellPlace& place, std::string_view cell, const CellRefusal& refusal)
{
    return {place.row, place.column, std::string(place.header), std::string(cell), refusal};
}

} // namespace

void ImportProblems::Add(RefusedCell cell)
{
    // Past kListed a cell only raises the count; it is not kept.
    if (m_listed.size() < kListed)
        m_listed.push_back(std::move(cell));
    ++m_count;
}

void ImportProblems::Add(const CellPlace& place, std::string_view cell, const CellRefusal& refusal)
{
    Add(Refused(place, cell, refusal));
}

void ImportProblems::AddInRow(const CellPlace& place, std::string_view cell, const CellRefusal& refusal)
{
    m_row.push_back(Refused(place, cell, refusal));
}

void ImportProblems::EndRow()
{
    if (m_row.empty())
        return;
    // A stable sort, so two refusals in the same column keep the order they were found in.
    std::stable_sort(m_row.begin(), m_row.end(),
        [](const RefusedCell& a, const RefusedCell& b) { return a.column < b.column; });
    for (RefusedCell& cell : m_row)
        Add(std::move(cell));
    m_row.clear();
}

// One refused cell reads as any other import fault; several get a line that counts them, so
// that the extract not being written is said once, above the list.
void ImportProblems::ThrowIfAny(const Text& trailer) const
{
    if (m_count == 0)
        return;
    Text message;
    // With 150 refused cells the message gets this heading, lists 100 cells and ends with "... and
    // 50 more."
    if (m_count > 1) {
        message.Append(std::to_string(m_count) + " cells are refused; no extract was written.\r\n\r\n");
    }
    for (std::size_t i = 0; i < m_listed.size(); ++i) {
        const RefusedCell& cell = m_listed[i];
        // A blank line separates each listed cell from the one before it.
        message.Append(i ? "\r\n\r\n" : "")
            .Append(CellRefusalMessage({cell.row, cell.column, cell.header}, cell.cell, cell.refusal));
    }
    if (m_count > m_listed.size())
        message.Append("\r\n\r\n... and " + std::to_string(m_count - m_listed.size()) + " more.");
    throw UserError(message.Append(trailer));
}

} // namespace tbdm
