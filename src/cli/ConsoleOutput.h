#pragma once

#include "texts/Text.h"

#include <ostream>
#include <string>

namespace tbdm::cli {

// On a Windows console, a message is written as UTF-16 with each part decoded from its own
// encoding, so that paths (UTF-8) and values (Windows-1252) both show right. Returns false,
// writing nothing, when the stream is not std::cout or std::cerr on a console (a file, a pipe,
// a string stream, or any other system): the caller then writes the bytes as they are.
bool WriteToConsole(std::ostream& stream, const Text& message);

#ifdef _WIN32
// The message as the console shows it: every part decoded, CR LF as one line break, a line
// break at the end.
std::wstring ConsoleText(const Text& message);
#endif

} // namespace tbdm::cli
