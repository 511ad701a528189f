#pragma once

#include "core/messages/Text.h"

#include <string>

namespace tbdm::cli {

// The message as the console shows it: every part decoded, CR LF as one line break, a line
// break at the end.
std::wstring ConsoleText(const Text& message);

} // namespace tbdm::cli
