#pragma once

#include <bit>
#include <cstddef>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TBDM_BYTE_SCAN_SSE2 1
#endif

// Scans that every cell of a CSV file goes through, sixteen bytes at a time where SSE2 is at
// hand and byte by byte for the rest.
namespace tbdm {

// The length of the run at data that holds none of the four bytes.
inline std::size_t RunWithout(const char* data, std::size_t size, char a, char b, char c, char d)
{
    std::size_t at = 0;
#ifdef TBDM_BYTE_SCAN_SSE2
    const __m128i va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b), vc = _mm_set1_epi8(c), vd = _mm_set1_epi8(d);
    for (; at + 16 <= size; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, va), _mm_cmpeq_epi8(bytes, vb)),
            _mm_or_si128(_mm_cmpeq_epi8(bytes, vc), _mm_cmpeq_epi8(bytes, vd)));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
        if (mask != 0)
            return at + static_cast<std::size_t>(std::countr_zero(mask));
    }
#endif
    while (at < size && data[at] != a && data[at] != b && data[at] != c && data[at] != d)
        ++at;
    return at;
}

// The length of the run of ASCII bytes (below 0x80) at data.
inline std::size_t AsciiRun(const char* data, std::size_t size)
{
    std::size_t at = 0;
#ifdef TBDM_BYTE_SCAN_SSE2
    for (; at + 16 <= size; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(bytes));
        if (mask != 0)
            return at + static_cast<std::size_t>(std::countr_zero(mask));
    }
#endif
    while (at < size && static_cast<unsigned char>(data[at]) < 0x80)
        ++at;
    return at;
}

} // namespace tbdm
