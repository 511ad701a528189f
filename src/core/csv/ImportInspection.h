#pragma once

#include "core/csv/ColumnMapping.h"
#include "core/csv/ImportProblems.h"
#include "core/csv/RowSource.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tbdm {

struct InspectedSheet {
    std::string name; // UTF-8
    bool hidden = false;
};

// A column of the header row and the field its header names, as the import matches it.
struct InspectedColumn {
    std::string header; // Windows-1252
    HeaderField match;
};

// A record as the extract would hold it, the judgement done: its values in the order of the
// fields carried (Windows-1252), and the sheet's row it came from.
struct InspectedRecord {
    std::uint64_t row = 0;
    std::vector<std::string> values;
};

// What an import finds, for a person to look at before an extract is written: an import asked
// for it writes nothing and tells the refused cells here instead of failing with them. It is
// filled as the import goes, so that what was found before a fault that ends it is kept.
struct ImportInspection {
    std::size_t recordsWanted = 20; // records kept in records; the rest only counted
    // Not empty: the extract is written to this path all the same, refused cells and all, for a
    // check of its values; as safely as any extract, so that no fault leaves it half written.
    std::string extractCopyPath;

    std::vector<InspectedSheet> sheets; // a workbook's, in its order; none for a CSV file
    std::optional<std::size_t> sheet; // the one read, from 0
    std::optional<char> delimiter; // a CSV file's, as given or found
    std::optional<CsvEncoding> encoding;

    std::uint64_t headerRow = 0; // 0 until found
    bool headerNamesField = true; // false: no row named a field and the first was taken
    std::vector<InspectedColumn> columns;
    // The column (from 0) of each value of a record, in record order.
    std::vector<std::size_t> columnsInFieldOrder;

    std::vector<InspectedRecord> records;
    std::uint64_t recordCount = 0;
    std::vector<RefusedCell> refused; // the first ImportProblems::kListed
    std::uint64_t refusedCount = 0;
};

} // namespace tbdm
