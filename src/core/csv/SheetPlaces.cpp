/*
 * Maps each record back to its sheet row by storing only the runs of records on consecutive rows;
 * records are added in order with AddRecord, and PlaceOf binary-searches the runs and adds the
 * offset within one.
 */
#include "core/csv/SheetPlaces.h"

#include <algorithm>

namespace tbdm {

SheetPlaces::SheetPlaces(std::vector<std::string> headers, std::vector<std::size_t> columnsInFieldOrder)
    : m_headers(std::move(headers))
    , m_columns(std::move(columnsInFieldOrder))
{
}

void SheetPlaces::AddRecord(std::uint64_t row)
{
    ++m_records;
    // Record 4 following a run {1, 2} is expected on row 5; coming from row 7 instead, it starts a
    // new run {4, 7}.
    const bool follows
        = !m_runs.empty() && m_runs.back().firstRow + (m_records - m_runs.back().firstRecord) == row;
    if (!follows)
        m_runs.push_back({m_records, row});
}

CellPlace SheetPlaces::PlaceOf(std::uint64_t record, std::uint64_t field) const
{
    CellPlace place;
    if (record == 0 || record > m_records)
        return place;
    // The last run that starts at or before the record.
    const auto run = std::prev(std::upper_bound(m_runs.begin(), m_runs.end(), record,
        [](std::uint64_t wanted, const RowRun& r) { return wanted < r.firstRecord; }));
    place.row = run->firstRow + (record - run->firstRecord);
    if (field >= 1 && field <= m_columns.size())
        place = SheetPlace(place.row, m_columns[field - 1] + 1, &m_headers);
    return place;
}

} // namespace tbdm
