#pragma once

#include <cstddef>
#include <cstdint>

namespace tbdm {

// A stream of bytes read a block at a time: a part of a workbook as it is inflated.
class ByteSource {
public:
    virtual ~ByteSource() = default;

    // Fills out with up to capacity bytes; 0 only at the end. Faults throw WorkbookFault.
    virtual std::size_t Read(char* out, std::size_t capacity) = 0;

    // The bytes taken from the file so far (compressed), for a progress line.
    virtual std::uint64_t FileBytesRead() const = 0;
};

} // namespace tbdm
