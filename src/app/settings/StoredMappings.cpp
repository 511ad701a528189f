/*
 * Stores column mappings in a SettingsStore, under a name built from the form's catalogue entry
 * and a hash of its headers. Remember writes each header with its field's label, both
 * percent-escaped. Recall splits the entry back, requires the same column count and an exact match
 * of each header, and resolves each label to a field index in the form's current fields. Any
 * mismatch gives nothing. Forget erases the entry.
 */
#include "app/settings/StoredMappings.h"

#include "core/schema/FieldSchema.h"
#include "core/schema/FormCatalogue.h"
#include "core/text/PercentEscape.h"

#include <cstdio>

namespace tbdm::app {
namespace {

// A 64-bit FNV-1a of the headers, each ended by a byte no header holds.
std::uint64_t HeadersHash(const std::vector<std::string>& headers)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::string& header : headers) {
        // The trailing "\0" keeps headers "ab","c" and "a","bc" from hashing alike.
        for (const char c : header + '\0') {
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

std::string EntryName(std::uint8_t formNumber, const std::vector<std::string>& headers)
{
    char hash[17];
    // Sixteen lowercase hex digits plus the terminator fill the 17-byte buffer.
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(HeadersHash(headers)));
    return "mapping-" + std::string(kFormCatalogue.at(formNumber)) + "-" + hash;
}

bool Plain(unsigned char c)
{
    // Spaces, control bytes, non-ASCII bytes, '%' and the separators ':', '|' and '=' are not
    // plain, so they are the ones PercentEscaped is asked to escape.
    return c > ' ' && c < 0x7F && c != '%' && c != ':' && c != '|' && c != '=';
}

// Printable ASCII for any bytes, so that both stores keep it as it is.
std::string Escaped(std::string_view bytes)
{
    return PercentEscaped(bytes, Plain);
}

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        // When end is npos, end - start still takes the rest of the text. "a||b" gives "a", "" and
        // "b", and "" gives one empty part.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

// The field whose label is exactly the one kept.
std::optional<std::size_t> FieldLabelled(std::string_view label, const std::vector<Field>& fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].label == label)
            return i;
    }
    return std::nullopt;
}

} // namespace

// "header:label|header:label|...", escaped; an ignored column has no label.
std::optional<ColumnFields> StoredMappings::Recall(
    std::uint8_t formNumber, const std::vector<std::string>& headers)
{
    const std::optional<std::string> entry = m_store.Read(EntryName(formNumber, headers));
    if (!entry)
        return std::nullopt;
    const std::vector<std::string_view> columns = Split(*entry, '|');
    // This guards against an entry under this name whose column count differs from the headers
    // given.
    if (columns.size() != headers.size())
        return std::nullopt;
    const std::vector<Field> fields = LoadFields(formNumber);
    ColumnFields mapping;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::vector<std::string_view> parts = Split(columns[i], ':');
        const std::optional<std::string> header
            = parts.size() == 2 ? PercentUnescaped(parts[0]) : std::nullopt;
        const std::optional<std::string> label = header ? PercentUnescaped(parts[1]) : std::nullopt;
        // A malformed column, a part that does not unescape, or a header other than the one in
        // this place rejects the whole entry.
        if (!label || *header != headers[i])
            return std::nullopt;
        // An empty label marks a column left unmapped.
        if (label->empty()) {
            mapping.push_back(std::nullopt);
        } else if (const std::optional<std::size_t> field = FieldLabelled(*label, fields)) {
            mapping.push_back(field);
        } else {
            return std::nullopt;
        }
    }
    return mapping;
}

void StoredMappings::Remember(
    std::uint8_t formNumber, const std::vector<std::string>& headers, const ColumnFields& fields)
{
    const std::vector<Field> formFields = LoadFields(formNumber);
    std::string entry;
    // Only as many columns as both lists hold are written. A field index beyond the form's fields
    // is written as unmapped.
    for (std::size_t i = 0; i < headers.size() && i < fields.size(); ++i) {
        if (i > 0)
            entry.push_back('|');
        entry += Escaped(headers[i]) + ":";
        if (fields[i] && *fields[i] < formFields.size())
            entry += Escaped(formFields[*fields[i]].label);
    }
    m_store.Write(EntryName(formNumber, headers), entry);
}

void StoredMappings::Forget(std::uint8_t formNumber, const std::vector<std::string>& headers)
{
    m_store.Erase(EntryName(formNumber, headers));
}

} // namespace tbdm::app
