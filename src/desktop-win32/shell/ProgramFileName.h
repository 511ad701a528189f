#pragma once

#include <string>

namespace tbdm::win32 {

// The running program's file name without its folder, in UTF-8 as the program holds paths:
// the name the template tells other programs to call this one by, and the usage text gives.
std::string ProgramFileName();

// The folder the running program is in, in UTF-8: where its user guide is looked for.
std::string ProgramFolder();

} // namespace tbdm::win32
