#include "extract/OutputLine.h"

namespace tbdm {
namespace {

bool NeedsQuotes(std::string_view value)
{
    for (char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || c == ',' || c == '"')
            return true;
    }
    return false;
}

void AppendQuoted(std::string_view value, std::string& out)
{
    out.push_back('"');
    for (char c : value) {
        if (c == '"')
            out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

} // namespace

void AppendOutputLine(const std::vector<std::string>& values, std::string& out)
{
    bool first = true;
    for (const std::string& value : values) {
        if (!first)
            out.push_back(',');
        first = false;
        if (NeedsQuotes(value))
            AppendQuoted(value, out);
        else
            out.append(value);
    }
    // A single empty value would otherwise vanish into an empty line.
    if (values.size() == 1 && values.front().empty())
        out.append("\"\"");
    out.append("\r\n");
}

} // namespace tbdm
