/*
 * Builds the header row from the ticked labels, each converted from Windows-1252 to UTF-8 and
 * CSV-quoted.
 */
#include "app/CsvTemplate.h"

#include "app/report/SpreadsheetCell.h"
#include "app/report/Utf8Text.h"

namespace tbdm::app {

std::string CsvTemplateBytes(const std::vector<Field>& fields, const std::vector<bool>& ticked)
{
    std::string bytes(kUtf8ByteOrderMark);
    // Empty until the first ticked label is written. This way no leading comma appears, and ticked
    // must be as long as fields.
    std::string_view separator;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!ticked[i])
            continue;
        bytes.append(separator).append(CsvQuoted(Windows1252ToUtf8(fields[i].label)));
        separator = ",";
    }
    return bytes + "\r\n";
}

} // namespace tbdm::app
