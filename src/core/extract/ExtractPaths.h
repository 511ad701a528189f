#pragma once

#include <string>
#include <string_view>

namespace tbdm {

struct FolderAndName {
    std::string folder; // up to and including the last separator; empty when there is none
    std::string name;
};

// Folders are separated by "/" here, and on Windows also by "\" and ":", as the system does.
FolderAndName SplitFolderAndName(std::string_view path);

// A relative name joined to the current folder (not normalised, links not resolved), so that
// the output and the recorded folder always name a real place.
std::string MakeAbsolute(std::string_view path);

// The output file beside the extract: its folder, "2016DM_", its name.
std::string OutputNameFor(std::string_view extractPath);

} // namespace tbdm
