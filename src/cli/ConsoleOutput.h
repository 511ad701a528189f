#pragma once

#include "core/messages/Text.h"

#include <ostream>

namespace tbdm::cli {

// True when stream is the tool's standard output or error and that is a Windows console;
// false for a file, a pipe, a string stream, and on every other system.
bool IsConsole(const std::ostream& stream);

// Writes a message to the console behind stream as UTF-16, each part decoded from its own
// encoding, so that paths (UTF-8) and values (Windows-1252) both show right.
void WriteToConsole(std::ostream& stream, const Text& message);

} // namespace tbdm::cli
