#pragma once

#include <string_view>

namespace tbdm {

// The characters that end a folder in a path as the system reads it: "/" here, and on
// Windows also "\" and ":" (the drive).
std::string_view FolderSeparators();

} // namespace tbdm
