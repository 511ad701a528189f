#pragma once

namespace tbdm::cli {

// True when the open file descriptor fd is a terminal (a console on Windows), which a person
// reads; false for a file or a pipe.
bool IsTerminalDescriptor(int fd);

} // namespace tbdm::cli
