#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/ByteMasks.h"

// A record's line: its values comma-separated, ending in CR LF. A value is quoted when it
// holds a blank, a comma, a double quote or a control byte; its quotes are then doubled.
namespace tbdm {

// Every byte a doubled quote, and the two quotes around them.
constexpr std::size_t MaxOutputValueSize(std::size_t valueSize)
{
    return 2 * valueSize + 2;
}

// WriteOutputValue for what the inline part leaves: values longer than 16 bytes or holding
// a double quote.
char* WriteOutputValueInFull(std::string_view value, char* out);

#ifdef TBDM_BYTE_SCAN_SSE2
namespace output_value {

// A value of 1 to 16 bytes read as two overlapping halves that never reach outside it: eight
// bytes each from 8 bytes on, four bytes each from 4, else its first, middle and last byte. A
// byte seen twice does not change the verdict, and copying it twice writes it the same.
struct Halves {
    std::uint64_t head;
    std::uint64_t tail;
};

inline Halves Load(const char* p, std::size_t size)
{
    Halves halves;
    if (size >= 8) {
        std::memcpy(&halves.head, p, 8);
        std::memcpy(&halves.tail, p + size - 8, 8);
    } else if (size >= 4) {
        std::uint32_t first;
        std::uint32_t last;
        std::memcpy(&first, p, 4);
        std::memcpy(&last, p + size - 4, 4);
        halves.head = first | (std::uint64_t{last} << 32);
        halves.tail = halves.head;
    } else {
        const auto first = static_cast<unsigned char>(p[0]);
        halves.head = first | (std::uint64_t{static_cast<unsigned char>(p[size / 2])} << 8)
            | (std::uint64_t{static_cast<unsigned char>(p[size - 1])} << 16) | (std::uint64_t{first} << 24);
        halves.head |= halves.head << 32;
        halves.tail = halves.head;
    }
    return halves;
}

inline void Store(const Halves& halves, const char* p, std::size_t size, char* at)
{
    if (size >= 8) {
        std::memcpy(at, &halves.head, 8);
        std::memcpy(at + size - 8, &halves.tail, 8);
    } else if (size >= 4) {
        const auto first = static_cast<std::uint32_t>(halves.head);
        const auto last = static_cast<std::uint32_t>(halves.head >> 32);
        std::memcpy(at, &first, 4);
        std::memcpy(at + size - 4, &last, 4);
    } else {
        at[0] = p[0];
        at[size / 2] = p[size / 2];
        at[size - 1] = p[size - 1];
    }
}

} // namespace output_value
#endif

// Writes one value as a line carries it, quoted where needed, at out, which has room for
// MaxOutputValueSize(value.size()) bytes; returns the end of what it wrote. Inline, as every
// value passes through it and most are short.
inline char* WriteOutputValue(std::string_view value, char* out)
{
#ifdef TBDM_BYTE_SCAN_SSE2
    const char* p = value.data();
    const std::size_t size = value.size();
    if (size - 1 >= 16)
        return size == 0 ? out : WriteOutputValueInFull(value, out);
    const output_value::Halves halves = output_value::Load(p, size);
    const __m128i bytes
        = _mm_set_epi64x(static_cast<long long>(halves.tail), static_cast<long long>(halves.head));
    char* at = out;
    if (QuotingMask(bytes) != 0) {
        if (MaskOf(bytes, '"') != 0)
            return WriteOutputValueInFull(value, out);
        *at++ = '"';
        out[size + 1] = '"';
    }
    output_value::Store(halves, p, size, at);
    return at + size + (at - out);
#else
    return WriteOutputValueInFull(value, out);
#endif
}

} // namespace tbdm
