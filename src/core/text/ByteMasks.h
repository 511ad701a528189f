#pragma once

#include <bit>
#include <cstddef>
#include <string_view>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TBDM_BYTE_SCAN_SSE2 1
#endif

// Scans that every line and every value goes through, sixteen bytes at a time where SSE2 is
// at hand and byte by byte for the rest. The one place for the SSE2 byte masks.
namespace tbdm {

#ifdef TBDM_BYTE_SCAN_SSE2
// One bit per byte of the sixteen, set where the byte is one of the given ones.
inline unsigned MaskOf(__m128i bytes, char a)
{
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(a))));
}

inline __m128i LoadSixteen(const char* data)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
}

// The line breaks of an extract: LF, CR and NUL.
inline unsigned LineBreakMask(const char* data)
{
    const __m128i bytes = LoadSixteen(data);
    return MaskOf(bytes, '\n') | MaskOf(bytes, '\r') | MaskOf(bytes, '\0');
}

// The bytes that make an output value quoted: blanks and control bytes, commas, quotes.
inline unsigned QuotingMask(__m128i bytes)
{
    const __m128i blankOrControl = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(' ')), bytes);
    return static_cast<unsigned>(_mm_movemask_epi8(blankOrControl)) | MaskOf(bytes, ',') | MaskOf(bytes, '"');
}
#endif

// Four bytes a scan stops at.
struct StopBytes {
    char a, b, c, d;
};

// The length of the run at the start of text that holds none of the stop bytes.
inline std::size_t RunWithout(std::string_view text, StopBytes stops)
{
    const char* data = text.data();
    const std::size_t size = text.size();
    const auto [a, b, c, d] = stops;
    std::size_t at = 0;
#ifdef TBDM_BYTE_SCAN_SSE2
    for (; at + 16 <= size; at += 16) {
        const __m128i bytes = LoadSixteen(data + at);
        const unsigned mask = MaskOf(bytes, a) | MaskOf(bytes, b) | MaskOf(bytes, c) | MaskOf(bytes, d);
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
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(LoadSixteen(data + at)));
        if (mask != 0)
            return at + static_cast<std::size_t>(std::countr_zero(mask));
    }
#endif
    while (at < size && static_cast<unsigned char>(data[at]) < 0x80)
        ++at;
    return at;
}

} // namespace tbdm
