#pragma once

#include <string>

namespace tbdm {

// The system's text for a Windows error code, without its final line break.
std::string WindowsErrorText(unsigned long error);

} // namespace tbdm
