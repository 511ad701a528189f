/*
 * Builds one record's output line: each value is written by WriteOutputValue into space reserved
 * from MaxOutputValueSize, values are separated by commas, and the line ends in CR LF.
 */
#include "support/ReferenceOutputLine.h"

#include "core/extract/OutputLine.h"

namespace tbdm {

void AppendOutputLine(const std::vector<std::string>& values, std::string& out)
{
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            out.push_back(',');
        const std::size_t start = out.size();
        // Grows to the value's worst-case size, then shrinks back to where the writer stopped.
        out.resize(start + MaxOutputValueSize(values[i].size()));
        const char* end = WriteOutputValue(values[i], out.data() + start);
        out.resize(static_cast<std::size_t>(end - out.data()));
    }
    // A single empty value would otherwise vanish into an empty line.
    if (values.size() == 1 && values.front().empty())
        out.append("\"\"");
    out.append("\r\n");
}

} // namespace tbdm
