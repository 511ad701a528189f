#pragma once

#include <string>
#include <string_view>

namespace tbdm::cli {

// A path as one word of a command to type into this system's shell: quoted when it holds
// anything but plain characters.
std::string CommandWord(std::string_view path);

// Whether the shell wants a backslash before c inside double quotes: a POSIX shell would
// otherwise read " \ $ ` itself; the Windows command prompt takes each as it is.
bool EscapedInQuotes(char c);

} // namespace tbdm::cli
