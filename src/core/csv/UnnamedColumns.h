#pragma once

#include "core/csv/ColumnMapping.h"
#include "core/csv/CsvReader.h"
#include "core/csv/ImportProblems.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tbdm {

// The columns whose header cell is empty. Spreadsheets export one when a note is typed to the
// right of the table (LibreOffice then writes an empty field on every row): all empty, it is
// nothing; with data, it is data no field takes, so it is refused at its first cell with
// data, or skipped when unknown columns are.
class UnnamedColumns {
public:
    UnnamedColumns(std::vector<std::size_t> columns, std::uint64_t headerRow, UnknownColumns unknown);

    // Looks at one data row's cells of the columns not yet seen with data.
    void Check(const CsvRow& row, CsvEncoding encoding, ImportProblems& problems);

    // A note for each skipped column that held data, in column order.
    std::vector<std::string> SkippedNotes() const;

private:
    std::vector<std::size_t> m_unseen; // from 0
    std::vector<std::size_t> m_withData;
    std::uint64_t m_headerRow;
    UnknownColumns m_unknown;
};

} // namespace tbdm
