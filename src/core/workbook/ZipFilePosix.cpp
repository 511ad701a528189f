/*
 * Positioned read for POSIX: seeks with fseeko, then freads up to size bytes; an offset off_t
 * cannot hold, or a failed seek, returns 0.
 */
#include "core/workbook/ZipFile.h"

#include <limits>

#include <stdio.h>

#include <sys/types.h>

namespace tbdm {

std::size_t ReadFileAt(std::FILE* file, std::uint64_t offset, char* out, std::size_t size)
{
    std::clearerr(file);
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())
        || fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0)
        return 0;
    return std::fread(out, 1, size, file);
}

} // namespace tbdm
