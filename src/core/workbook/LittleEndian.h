#pragma once

#include <cstdint>

namespace tbdm {

// The numbers of a zip archive and of an OLE2 compound file, both written little-endian.
inline std::uint64_t Little(const char* bytes, int count)
{
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

inline std::uint16_t U16(const char* bytes)
{
    return static_cast<std::uint16_t>(Little(bytes, 2));
}

inline std::uint32_t U32(const char* bytes)
{
    return static_cast<std::uint32_t>(Little(bytes, 4));
}

inline std::uint64_t U64(const char* bytes)
{
    return Little(bytes, 8);
}

} // namespace tbdm
