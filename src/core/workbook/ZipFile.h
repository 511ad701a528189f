#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace tbdm {

// Reads up to size bytes from offset of an open file, with offsets past 2 GiB where the
// system's fseek stops short; the count read, less than size at the file's end or on an error
// (which ferror then tells). A zip archive is read where its directory points, not in order.
std::size_t ReadFileAt(std::FILE* file, std::uint64_t offset, char* out, std::size_t size);

} // namespace tbdm
