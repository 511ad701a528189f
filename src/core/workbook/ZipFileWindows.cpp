/*
 * Positioned read for Windows: seeks with _fseeki64, then freads up to size bytes; an offset above
 * INT64_MAX, or a failed seek, returns 0.
 */
#include "core/workbook/ZipFile.h"

#include <cstdint>

#include <stdio.h>

namespace tbdm {

std::size_t ReadFileAt(std::FILE* file, std::uint64_t offset, char* out, std::size_t size)
{
    std::clearerr(file);
    if (offset > static_cast<std::uint64_t>(INT64_MAX)
        || _fseeki64(file, static_cast<__int64>(offset), SEEK_SET) != 0)
        return 0;
    return std::fread(out, 1, size, file);
}

} // namespace tbdm
