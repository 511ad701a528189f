#include "cli/DescriptorWrite.h"

#include <algorithm>

#include <io.h>

namespace tbdm::cli {

// _write counts in an unsigned int; a larger block goes in several writes.
long long WriteToDescriptor(int fd, const char* data, std::size_t size)
{
    return _write(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
}

} // namespace tbdm::cli
