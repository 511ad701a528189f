/*
 * Resolves CSV headers and map labels to schema fields and builds the ColumnMapping that records
 * are written from. FindField accepts a "#N" schema index before a label, FieldOfHeader first
 * swaps a header for its map entry's label, and MatchHeader reports which of the three routes
 * found the field. MapColumns matches each header itself, while MapChosenColumns takes a field per
 * column from the caller. Both record empty headers as unnamed, note or refuse the others, and
 * refuse a second column for a field; OrderColumns then puts columnsInFieldOrder in schema order
 * rather than sheet order.
 */
#include "core/csv/ColumnMapping.h"

#include "core/csv/ClosestLabels.h"
#include "core/csv/CsvMessages.h"
#include "core/messages/UserError.h"
#include "core/text/TextHelpers.h"

#include <algorithm>

namespace tbdm {
namespace {

std::optional<std::size_t> FieldIndexAfterHash(std::string_view name, std::size_t fieldCount)
{
    // Only "#" followed by one to three digits qualifies: "#7" and "#042" pass, while "#" and
    // "#1234" do not.
    if (name.size() < 2 || name.size() > 4 || name.front() != '#')
        return std::nullopt;
    std::size_t index = 0;
    for (char c : name.substr(1)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // At most three digits cannot overflow; leading zeros are allowed, so "#007" is index 7.
        index = index * 10 + static_cast<std::size_t>(c - '0');
    }
    // An index past the schema is no field number, so FindField then tries the text as a label.
    return index < fieldCount ? std::optional(index) : std::nullopt;
}

const HeaderMapEntry* FindMapEntry(std::string_view header, const std::vector<HeaderMapEntry>* map)
{
    if (!map)
        return nullptr;
    // The first entry whose trimmed header equals the header wins, so a later duplicate is never
    // used; callers pass the header already trimmed.
    const auto found = std::find_if(map->begin(), map->end(),
        [&](const HeaderMapEntry& entry) { return EqualsIgnoreAsciiCase(Trim(entry.header), header); });
    return found == map->end() ? nullptr : &*found;
}

// Every label of the map must name a field, whether or not the CSV has its header.
void CheckMapLabels(const MappingRequest& request)
{
    if (!request.map)
        return;
    for (const HeaderMapEntry& entry : *request.map) {
        // Checks every entry even when no CSV header uses it, and throws at the first label that
        // matches no field, citing the map row and column 2 with up to three suggestions.
        if (!FindField(entry.label, *request.fields)) {
            const std::string label(Trim(entry.label));
            throw UserError(CellFaultMessage(entry.row, 2,
                UnknownLabelText(label, request.formName, ClosestLabels(label, *request.fields)),
                *request.mapTrailer));
        }
    }
}

} // namespace

std::optional<std::size_t> FindField(std::string_view name, const std::vector<Field>& fields)
{
    const std::string_view trimmed = Trim(name);
    // A "#N" within range wins over a field whose label reads the same.
    if (const auto index = FieldIndexAfterHash(trimmed, fields.size()))
        return index;
    const auto found = std::find_if(fields.begin(), fields.end(),
        [&](const Field& field) { return EqualsIgnoreAsciiCase(field.label, trimmed); });
    if (found == fields.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - fields.begin());
}

std::optional<std::size_t> FieldOfHeader(
    std::string_view header, const std::vector<Field>& fields, const std::vector<HeaderMapEntry>* map)
{
    const HeaderMapEntry* entry = FindMapEntry(Trim(header), map);
    // A map entry replaces the header entirely; the header is tried as a name only when no entry
    // matches it.
    return FindField(entry ? std::string_view(entry->label) : header, fields);
}

HeaderField MatchHeader(
    std::string_view header, const std::vector<Field>& fields, const std::vector<HeaderMapEntry>* map)
{
    const std::optional<std::size_t> field = FieldOfHeader(header, fields, map);
    if (!field)
        return {};
    // The checks run in this order, so a header with a map entry counts as MapEntry even if it
    // also reads "#N".
    if (FindMapEntry(Trim(header), map))
        return {field, HeaderMatch::MapEntry};
    return {
        field, FieldIndexAfterHash(Trim(header), fields.size()) ? HeaderMatch::Number : HeaderMatch::Label};
}

namespace {

// The columns of each ticked field in schema order.
void OrderColumns(const std::vector<std::optional<std::size_t>>& columnOfField, ColumnMapping& mapping)
{
    // Walking fields in index order puts the sheet columns in schema order: fields 0 and 2
    // supplied by columns 5 and 1 give {5, 1}.
    for (const auto& column : columnOfField) {
        if (column)
            mapping.columnsInFieldOrder.push_back(*column);
    }
}

} // namespace

ColumnMapping MapChosenColumns(const std::vector<std::string>& headers,
    const std::vector<std::optional<std::size_t>>& chosen, const MappingRequest& request)
{
    const std::vector<Field>& fields = *request.fields;
    ColumnMapping mapping;
    mapping.ticked.assign(fields.size(), false);
    std::vector<std::optional<std::size_t>> columnOfField(fields.size());
    for (std::size_t column = 0; column < headers.size(); ++column) {
        const std::string_view header = Trim(headers[column]);
        // An empty header or a column past chosen carries no field, so a field chosen for an
        // unnamed column is ignored.
        const std::optional<std::size_t> field
            = column < chosen.size() && !header.empty() ? chosen[column] : std::nullopt;
        // A chosen index beyond the schema is treated like no choice and only noted as skipped.
        if (header.empty())
            mapping.unnamedColumns.push_back(column);
        else if (!field || *field >= fields.size())
            mapping.skippedNotes.push_back(SkippedColumnNote(column + 1, header, request.formName));
        else if (columnOfField[*field])
            throw UserError(CellFaultMessage(CellPlace{request.headerRow, column + 1, {}},
                SameFieldText(header, fields[*field].label, *columnOfField[*field] + 1),
                *request.csvTrailer));
        else {
            columnOfField[*field] = column;
            mapping.ticked[*field] = true;
        }
    }
    OrderColumns(columnOfField, mapping);
    return mapping;
}

ColumnMapping MapColumns(const std::vector<std::string>& headers, const MappingRequest& request)
{
    const std::vector<Field>& fields = *request.fields;
    // Map labels are checked before any header, so a bad map fails even when the CSV never uses
    // that label.
    CheckMapLabels(request);
    ColumnMapping mapping;
    mapping.ticked.assign(fields.size(), false);
    std::vector<std::optional<std::size_t>> columnOfField(fields.size());
    for (std::size_t column = 0; column < headers.size(); ++column) {
        const std::string_view header = Trim(headers[column]);
        // fail always throws, so the lines after its calls run only with a field that was found
        // and not yet taken; the column it cites is one-based.
        const auto fail = [&](const std::string& what) {
            // A header's own fault names no header: the message quotes it where it matters.
            throw UserError(
                CellFaultMessage(CellPlace{request.headerRow, column + 1, {}}, what, *request.csvTrailer));
        };
        if (header.empty()) {
            mapping.unnamedColumns.push_back(column);
            continue;
        }
        const auto field = FieldOfHeader(header, fields, request.map);
        // In Skip mode an unknown header only adds a note; in Refuse mode the check below throws
        // with up to three close labels.
        if (!field && request.unknownColumns == UnknownColumns::Skip) {
            mapping.skippedNotes.push_back(SkippedColumnNote(column + 1, header, request.formName));
            continue;
        }
        if (!field)
            fail(UnknownHeaderText(header, request.formName, ClosestLabels(header, fields)));
        // The message also cites the column already holding the field, one-based, so both columns
        // are named.
        if (columnOfField[*field])
            fail(SameFieldText(header, fields[*field].label, *columnOfField[*field] + 1));
        columnOfField[*field] = column;
        mapping.ticked[*field] = true;
    }
    OrderColumns(columnOfField, mapping);
    return mapping;
}

} // namespace tbdm
