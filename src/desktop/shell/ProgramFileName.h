#pragma once

#include <string>

namespace tbdm::desktop {

// The file name, without its folder, of the running program: the name the template and the
// usage text tell other applications to call.
std::string ProgramFileName();

} // namespace tbdm::desktop
