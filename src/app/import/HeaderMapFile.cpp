/*
 * Builds the CLI's header map file from the columns' chosen fields and finds the columns the CLI
 * would still map differently. MapEntries keeps one row for each distinct header,
 * MakeHeaderMapFile quotes them into CSV bytes, then each header goes through FieldOfHeader with
 * those entries and is compared with the choice.
 */
#include "app/import/HeaderMapFile.h"

#include "app/report/Utf8Text.h"
#include "core/csv/ColumnMapping.h"
#include "core/csv/HeaderMap.h"
#include "core/text/TextHelpers.h"

#include <algorithm>

namespace tbdm::app {
namespace {

// The field's label, unless an earlier field has it too: the CLI takes the first of a label.
std::string LabelInMap(const std::vector<Field>& fields, std::size_t field)
{
    // FindField gives the first field of that label; e.g. field 3 sharing field 1's label is
    // written "#3".
    if (FindField(fields[field].label, fields) == field)
        return fields[field].label;
    return "#" + std::to_string(field);
}

std::string QuotedCell(std::string_view windows1252)
{
    std::string cell = "\"";
    // UTF-8 first, each quote doubled: a"b becomes "a""b".
    for (const char c : Windows1252ToUtf8(windows1252)) {
        cell += c;
        if (c == '"')
            cell += '"';
    }
    return cell + "\"";
}

std::vector<HeaderMapEntry> MapEntries(
    const std::vector<std::string>& headers, const std::vector<Field>& fields, const ColumnFields& chosen)
{
    std::vector<HeaderMapEntry> entries;
    for (std::size_t column = 0; column < headers.size() && column < chosen.size(); ++column) {
        const std::string_view header = Trim(headers[column]);
        // Headers compare without ASCII case, so "Name" and a later "NAME" share the first one's
        // row.
        const bool said = std::ranges::any_of(entries,
            [&](const HeaderMapEntry& entry) { return EqualsIgnoreAsciiCase(entry.header, header); });
        if (chosen[column] && !header.empty() && !said)
            entries.push_back({std::string(header), LabelInMap(fields, *chosen[column]), entries.size() + 2});
    }
    return entries;
}

} // namespace

HeaderMapFile MakeHeaderMapFile(
    const std::vector<std::string>& headers, const std::vector<Field>& fields, const ColumnFields& chosen)
{
    const std::vector<HeaderMapEntry> entries = MapEntries(headers, fields, chosen);
    HeaderMapFile file;
    file.bytes = "\"header\",\"label\"\r\n";
    for (const HeaderMapEntry& entry : entries)
        file.bytes += QuotedCell(entry.header) + "," + QuotedCell(entry.label) + "\r\n";
    for (std::size_t column = 0; column < headers.size(); ++column) {
        // A blank header carries no field.
        const std::optional<std::size_t> cli
            = Trim(headers[column]).empty() ? std::nullopt : FieldOfHeader(headers[column], fields, &entries);
        // A column past chosen counts only if the CLI maps it; e.g. a second "Name" chosen as
        // field 2 while the row says field 1 is unsaid.
        if (column < chosen.size() ? chosen[column] != cli : cli.has_value())
            file.unsaid.push_back(column);
    }
    return file;
}

} // namespace tbdm::app
