#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tbdm {

// Appends one record as a comma-separated line ending in CR LF. A value is quoted when it
// holds a blank, a comma, a double quote or a control byte; its quotes are then doubled.
void AppendOutputLine(const std::vector<std::string>& values, std::string& out);

} // namespace tbdm
