/*
 * Inspects the start of a CSV file to choose its delimiter, recognise a leading "sep=" line and
 * pick UTF-8 or Windows-1252. Each function reads only the bytes it is given and keeps no state.
 */
#include "core/csv/CsvDetection.h"

#include "core/csv/Utf8.h"
#include "core/text/TextHelpers.h"

namespace tbdm {

char DetectDelimiter(std::string_view start)
{
    std::size_t commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (char c : start) {
        // Every quote flips the state, so a doubled quote inside a field flips twice and leaves it
        // quoted; a line break inside quotes does not end the header row.
        if (c == '"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == '\r' || c == '\n')
            break;
        else if (c == ',')
            ++commas;
        else if (c == ';')
            ++semicolons;
        else if (c == '\t')
            ++tabs;
    }
    // Semicolon wins when it beats commas and at least equals tabs, while tab must beat both: 0
    // commas, 2 semicolons and 2 tabs give ';'.
    if (semicolons > commas && semicolons >= tabs)
        return ';';
    if (tabs > commas && tabs > semicolons)
        return '\t';
    return ',';
}

std::optional<SeparatorLine> ReadSeparatorLine(std::string_view start)
{
    if (start.size() < 5 || !EqualsIgnoreAsciiCase(start.substr(0, 4), "sep="))
        return std::nullopt;
    const char delimiter = start[4];
    // A tab or any visible ASCII character other than the quote can delimit; a space cannot.
    const bool usable = delimiter == '\t' || (delimiter > ' ' && delimiter < 0x7F && delimiter != '"');
    std::string_view rest = start.substr(5);
    std::size_t length = 5;
    // "sep=;" followed by CR LF gives length 7; any other byte after the delimiter means the line
    // is not a separator line.
    if (rest.starts_with("\r\n"))
        length += 2;
    else if (rest.starts_with("\r") || rest.starts_with("\n"))
        length += 1;
    else if (!rest.empty())
        return std::nullopt;
    return usable ? std::optional(SeparatorLine{delimiter, length}) : std::nullopt;
}

CsvEncoding DetectEncoding(std::string_view sample, SampleEnd end)
{
    return IsUtf8Sample(sample, end) ? CsvEncoding::Utf8 : CsvEncoding::Windows1252;
}

} // namespace tbdm
