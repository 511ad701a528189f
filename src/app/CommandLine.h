#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tbdm::app {

// Splits a raw command line the way the program has always read it, which differs from the
// C runtime's rules: runs of characters of code 32 or less separate arguments, double quotes
// group and are dropped, there is no escape character, and a pair of double quotes at the
// start of an argument is skipped together with the separators after it. The first entry is
// the program itself. On Windows, app/CommandLineWindows.h splits the wide command line.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// The extract named on the command line: the first argument after the program, trimmed of
// characters of code 32 or less; empty for interactive use.
std::string ExtractArgument(const std::vector<std::string>& arguments);

} // namespace tbdm::app
