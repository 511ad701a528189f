/*
 * Reads a header map with the same CsvReader used for data, using the map's own trailer for
 * faults. Blank rows are skipped and every other row must hold exactly two cells, which are
 * decoded into an entry by AppendText. A title row is dropped only while no entry has been kept,
 * so it may follow blank rows. Headers are compared trimmed and with ASCII case ignored, and the
 * first repeat throws.
 */
#include "core/csv/HeaderMap.h"

#include "core/csv/BlankRow.h"
#include "core/csv/CsvMessages.h"
#include "core/csv/CsvReader.h"
#include "core/extract/ExtractFile.h"
#include "core/messages/UserError.h"
#include "core/text/TextHelpers.h"

#include <algorithm>

namespace tbdm {
namespace {

bool IsTitleRow(const HeaderMapEntry& entry)
{
    return EqualsIgnoreAsciiCase(Trim(entry.header), "header")
        && EqualsIgnoreAsciiCase(Trim(entry.label), "label");
}

} // namespace

std::vector<HeaderMapEntry> ReadHeaderMap(const std::string& mapPath)
{
    const ExtractFile file(mapPath);
    const Text trailer = MapTrailer(mapPath);
    CsvReader reader(file.Handle(), {}, trailer);
    std::vector<HeaderMapEntry> entries;
    CsvRow row;
    while (reader.Next(row)) {
        if (IsBlankRow(row))
            continue;
        // The column named is the first cell missing or the first cell too many: a row of one cell
        // names column 2, and a row of three or more names column 3.
        if (row.cells.size() != 2)
            throw UserError(CellFaultMessage(
                row.number, std::min<std::size_t>(row.cells.size(), 2) + 1, kMapRowCells, trailer));
        HeaderMapEntry entry;
        entry.row = row.number;
        reader.AppendText(row.cells[0], row.number, 1, entry.header);
        reader.AppendText(row.cells[1], row.number, 2, entry.label);
        // A "header"/"label" row is dropped only when no entry has been kept yet; after that it
        // counts as an ordinary mapping.
        if (entries.empty() && IsTitleRow(entry))
            continue;
        const auto same = [&](const HeaderMapEntry& other) {
            return EqualsIgnoreAsciiCase(Trim(other.header), Trim(entry.header));
        };
        // Each new header is checked against every entry kept so far.
        if (std::any_of(entries.begin(), entries.end(), same))
            throw UserError(
                CellFaultMessage(row.number, 1, HeaderMappedTwiceText(Trim(entry.header)), trailer));
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace tbdm
