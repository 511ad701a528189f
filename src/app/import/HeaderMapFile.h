#pragma once

#include "app/import/MappingMemory.h"
#include "core/schema/FieldSchema.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tbdm::app {

struct HeaderMapFile {
    std::string bytes;
    // The columns (from 0) the CLI would map otherwise with the file: a column ignored whose
    // header names a field, or a header that two columns share with different fields.
    std::vector<std::size_t> unsaid;
};

// A map file the CLI's --map reads: a UTF-8 CSV file of a title row "header","label", then a
// row for each column that carries a field, its header and the field's label ("#N" when an
// earlier field has the same label), ended by CR LF. With --ignore-unknown the CLI then maps
// the sheet's columns as fields says, but for the unsaid ones. headers are Windows-1252.
HeaderMapFile MakeHeaderMapFile(
    const std::vector<std::string>& headers, const std::vector<Field>& fields, const ColumnFields& chosen);

} // namespace tbdm::app
