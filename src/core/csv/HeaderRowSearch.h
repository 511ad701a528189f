#pragma once

#include "core/csv/HeaderMap.h"
#include "core/csv/RowSource.h"
#include "core/schema/FieldSchema.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tbdm {

// How many rows with content may stand above the header row (a title, a date, a note)
// before the search gives up.
inline constexpr std::uint64_t kHeaderSearchRows = 100;

struct HeaderSearch {
    const std::vector<Field>* fields = nullptr;
    const std::vector<HeaderMapEntry>* map = nullptr; // null without a map file
    std::optional<std::uint64_t> headerRow; // the row a person named; searched for without
    std::string_view csvPath;
};

struct HeaderRow {
    std::uint64_t number = 0;
    std::vector<std::string> headers; // Windows-1252
    std::uint64_t rowsAbove = 0; // rows with content above it, skipped
    bool namesField = true; // false: no row named a field, and the first was taken
};

// Reads up to the header row: the row named, or the first in which a cell names a field (by
// its label, #INDEX or the map). When no row of the first kHeaderSearchRows does, the first
// row with content is taken (namesField false), so that its headers are told as naming no field. Throws
// UserError when there is no such row.
HeaderRow FindHeaderRow(RowSource& reader, const HeaderSearch& search);

} // namespace tbdm
