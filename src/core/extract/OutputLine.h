#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tbdm {

// Appends one record as a comma-separated line ending in CR LF. A value is quoted when it
// holds a blank, a comma, a double quote or a control byte; its quotes are then doubled.
void AppendOutputLine(const std::vector<std::string>& values, std::string& out);

// Writes one value as a line carries it, quoted where needed, at out, which has room for
// MaxOutputValueSize(value.size()) bytes; returns the end of what it wrote.
char* WriteOutputValue(std::string_view value, char* out);

// Every byte a doubled quote, and the two quotes around them.
constexpr std::size_t MaxOutputValueSize(std::size_t valueSize)
{
    return 2 * valueSize + 2;
}

} // namespace tbdm
