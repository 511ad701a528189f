#include "cli/TerminalDescriptor.h"

#include <unistd.h>

namespace tbdm::cli {

bool IsTerminalDescriptor(int fd)
{
    return isatty(fd) != 0;
}

} // namespace tbdm::cli
