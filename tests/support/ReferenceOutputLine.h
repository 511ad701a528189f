#pragma once

#include <string>
#include <vector>

namespace tbdm {

// A whole record's line built value by value with WriteOutputValue, the writer the
// conversion runs, so that tests state a record and its line side by side.
void AppendOutputLine(const std::vector<std::string>& values, std::string& out);

} // namespace tbdm
