#pragma once

#include <cstddef>

namespace tbdm::cli {

// One write of up to size bytes to an open file descriptor: the bytes written, or -1 with the
// reason in errno.
long long WriteToDescriptor(int fd, const char* data, std::size_t size);

} // namespace tbdm::cli
