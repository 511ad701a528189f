#include "core/csv/CsvDetection.h"

#include "core/csv/Utf8.h"

namespace tbdm {

char DetectDelimiter(std::string_view start)
{
    std::size_t commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (char c : start) {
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
    if (semicolons > commas && semicolons >= tabs)
        return ';';
    if (tabs > commas && tabs > semicolons)
        return '\t';
    return ',';
}

CsvEncoding DetectEncoding(std::string_view sample, SampleEnd end)
{
    return IsUtf8Sample(sample, end) ? CsvEncoding::Utf8 : CsvEncoding::Windows1252;
}

} // namespace tbdm
