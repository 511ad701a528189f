#include "cli/TerminalDescriptor.h"

#include <io.h>
#include <windows.h>

namespace tbdm::cli {

// A console is a character device; a file, a pipe (also a terminal emulator's) is not.
bool IsTerminalDescriptor(int fd)
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    return handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_CHAR;
}

} // namespace tbdm::cli
