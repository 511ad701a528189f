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

// Where the output of an extract goes: beside it, named "2016DM_" and the extract's name.
struct OutputPlace {
    std::string path; // folder and name
    std::string folder; // as SplitFolderAndName gives it
    std::string name;
};
OutputPlace OutputPlaceFor(std::string_view extractPath);

// Whether extractPath names something to read: a regular file, or a link to one. What the
// programs check before anything else, so that a mistyped name gets the usage text.
bool ExtractFileExists(std::string_view extractPath);

// Whether two paths name one file: by identity where both exist, so that a symbolic or hard
// link to a file is that file; by their normalised names where one does not exist yet.
bool IsSameFile(std::string_view a, std::string_view b);

} // namespace tbdm
