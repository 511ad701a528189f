#pragma once

#include "core/csv/CellPlace.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tbdm {

// Where each value of an imported extract came from, so that a problem the value rules find
// later is named by the sheet's row, column letter and header, where the person fixes it.
// Records follow the sheet's rows one for one except where blank rows were skipped, so only
// the jumps are kept and memory stays flat however long the sheet.
class SheetPlaces {
public:
    SheetPlaces() = default;
    // columnsInFieldOrder: the column (from 0) of each value of a record, in record order.
    SheetPlaces(std::vector<std::string> headers, std::vector<std::size_t> columnsInFieldOrder);

    // The next record came from row (rows only increase).
    void AddRecord(std::uint64_t row);

    // The cell of a record's value, both from 1 as a problem counts them; row 0 and column 0
    // for a record or value the import did not write.
    CellPlace PlaceOf(std::uint64_t record, std::uint64_t field) const;

private:
    struct RowRun {
        std::uint64_t firstRecord = 0;
        std::uint64_t firstRow = 0;
    };

    std::vector<std::string> m_headers;
    std::vector<std::size_t> m_columns;
    std::vector<RowRun> m_runs;
    std::uint64_t m_records = 0;
};

} // namespace tbdm
