#pragma once

#include "core/csv/HeaderMap.h"
#include "core/messages/Text.h"
#include "core/schema/FieldSchema.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tbdm {

// What becomes of a column whose header names no field.
enum class UnknownColumns { Refuse, Skip };

// The field a header or a map's label names: "#N" with N the field's schema index, or the
// label itself, both trimmed and with ASCII letter case ignored.
std::optional<std::size_t> FindField(std::string_view name, const std::vector<Field>& fields);

// The field a header names: through the map's entry for it when there is one, else itself.
std::optional<std::size_t> FieldOfHeader(
    std::string_view header, const std::vector<Field>& fields, const std::vector<HeaderMapEntry>* map);

// How a header came to name its field, for a person who checks the matches.
enum class HeaderMatch { None, Label, Number, MapEntry };

struct HeaderField {
    std::optional<std::size_t> field;
    HeaderMatch match = HeaderMatch::None;
};

// FieldOfHeader, and how it found the field: by the map's entry, "#N" or the label.
HeaderField MatchHeader(
    std::string_view header, const std::vector<Field>& fields, const std::vector<HeaderMapEntry>* map);

struct MappingRequest {
    const std::vector<Field>* fields = nullptr;
    std::string_view formName;
    const std::vector<HeaderMapEntry>* map = nullptr; // null without a map file
    UnknownColumns unknownColumns = UnknownColumns::Refuse;
    std::uint64_t headerRow = 1;
    const Text* csvTrailer = nullptr;
    const Text* mapTrailer = nullptr;
};

struct ColumnMapping {
    // The column (from 0) that supplies each field the extract carries, in schema order.
    std::vector<std::size_t> columnsInFieldOrder;
    // One entry per field of the form: whether a column supplies it.
    std::vector<bool> ticked;
    // One note per skipped column.
    std::vector<std::string> skippedNotes;
    // The columns (from 0) whose header cell is empty: they may hold only empty cells.
    std::vector<std::size_t> unnamedColumns;
};

// Matches every header (Windows-1252 text) to a field, the map's entries first; an empty one
// names no field and is left to the data rows. Throws UserError with the row and column for a
// header or map label that names no field (unless skipped), and two columns for one field.
ColumnMapping MapColumns(const std::vector<std::string>& headers, const MappingRequest& request);

// The mapping a person chose column by column (by the sheet's column, from 0; a column past the
// list carries none) instead of the headers' matches. It is the mapping MapColumns makes, with
// unknown columns skipped, from a map that names each chosen column's field: an unnamed column
// carries none. Throws UserError for two columns chosen for one field.
ColumnMapping MapChosenColumns(const std::vector<std::string>& headers,
    const std::vector<std::optional<std::size_t>>& chosen, const MappingRequest& request);

} // namespace tbdm
