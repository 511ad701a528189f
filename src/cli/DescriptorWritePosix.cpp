/*
 * Passes the write to POSIX write, leaving its result and errno unchanged.
 */
#include "cli/DescriptorWrite.h"

#include <unistd.h>

namespace tbdm::cli {

long long WriteToDescriptor(int fd, const char* data, std::size_t size)
{
    return ::write(fd, data, size);
}

} // namespace tbdm::cli
