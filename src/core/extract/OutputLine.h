#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TBDM_OUTPUT_LINE_SSE2 1
#endif

namespace tbdm {

// Appends one record as a comma-separated line ending in CR LF. A value is quoted when it
// holds a blank, a comma, a double quote or a control byte; its quotes are then doubled.
void AppendOutputLine(const std::vector<std::string>& values, std::string& out);

// Every byte a doubled quote, and the two quotes around them.
constexpr std::size_t MaxOutputValueSize(std::size_t valueSize)
{
    return 2 * valueSize + 2;
}

// WriteOutputValue for what the inline part leaves: values longer than 16 bytes or holding
// a double quote.
char* WriteOutputValueInFull(std::string_view value, char* out);

// Writes one value as a line carries it, quoted where needed, at out, which has room for
// MaxOutputValueSize(value.size()) bytes; returns the end of what it wrote. Inline, as every
// value passes through it and most are short.
inline char* WriteOutputValue(std::string_view value, char* out)
{
#ifdef TBDM_OUTPUT_LINE_SSE2
    const char* p = value.data();
    const std::size_t size = value.size();
    if (size - 1 >= 16)
        return size == 0 ? out : WriteOutputValueInFull(value, out);
    // The value is read as two overlapping halves that never reach outside it: eight bytes
    // each from 8 bytes on, four bytes each from 4, else its first, middle and last byte. A
    // byte seen twice does not change the verdict, and copying it twice writes it the same.
    std::uint64_t head;
    std::uint64_t tail;
    if (size >= 8) {
        std::memcpy(&head, p, 8);
        std::memcpy(&tail, p + size - 8, 8);
    } else if (size >= 4) {
        std::uint32_t first;
        std::uint32_t last;
        std::memcpy(&first, p, 4);
        std::memcpy(&last, p + size - 4, 4);
        head = first | (std::uint64_t{last} << 32);
        tail = head;
    } else {
        const auto first = static_cast<unsigned char>(p[0]);
        head = first | (std::uint64_t{static_cast<unsigned char>(p[size / 2])} << 8)
            | (std::uint64_t{static_cast<unsigned char>(p[size - 1])} << 16) | (std::uint64_t{first} << 24);
        head |= head << 32;
        tail = head;
    }
    const __m128i bytes = _mm_set_epi64x(static_cast<long long>(tail), static_cast<long long>(head));
    const __m128i quotes = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"'));
    const __m128i blankOrControl = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(' ')), bytes);
    const __m128i special
        = _mm_or_si128(_mm_or_si128(quotes, blankOrControl), _mm_cmpeq_epi8(bytes, _mm_set1_epi8(',')));
    char* at = out;
    if (_mm_movemask_epi8(special) != 0) {
        if (_mm_movemask_epi8(quotes) != 0)
            return WriteOutputValueInFull(value, out);
        *at++ = '"';
        out[size + 1] = '"';
    }
    if (size >= 8) {
        std::memcpy(at, &head, 8);
        std::memcpy(at + size - 8, &tail, 8);
    } else if (size >= 4) {
        const auto first = static_cast<std::uint32_t>(head);
        const auto last = static_cast<std::uint32_t>(head >> 32);
        std::memcpy(at, &first, 4);
        std::memcpy(at + size - 4, &last, 4);
    } else {
        at[0] = p[0];
        at[size / 2] = p[size / 2];
        at[size - 1] = p[size - 1];
    }
    return at + size + (at - out);
#else
    return WriteOutputValueInFull(value, out);
#endif
}

} // namespace tbdm
