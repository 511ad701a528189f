#include "core/extract/OutputLine.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tbdm {
namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// Whether any byte of the word is zero; exact as a yes or no.
constexpr bool HasZeroByte(std::uint64_t word)
{
    return ((word - kOnes) & ~word & kHighBits) != 0;
}

struct Scan {
    bool needsQuotes = false;
    bool hasQuote = false;
};

// What eight bytes ask of the value they belong to.
constexpr Scan ScanWord(std::uint64_t word)
{
    const bool blankOrControl = ((word - kOnes * 0x21) & ~word & kHighBits) != 0;
    const bool quote = HasZeroByte(word ^ (kOnes * '"'));
    return {blankOrControl || quote || HasZeroByte(word ^ (kOnes * ',')), quote};
}

std::uint64_t Load64(const char* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

std::uint32_t Load32(const char* p)
{
    std::uint32_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// Most values are short, so they are read as one or two words that may overlap, never
// reaching outside the value; a byte seen twice does not change the verdict.
Scan ScanValue(std::string_view value)
{
    const char* p = value.data();
    const std::size_t size = value.size();
#ifdef TBDM_BYTE_SCAN_SSE2
    if (size >= 16) {
        unsigned special = 0;
        unsigned quotes = 0;
        for (std::size_t i = 0;; i += 16) {
            const __m128i bytes = LoadSixteen(p + std::min(i, size - 16));
            quotes |= MaskOf(bytes, '"');
            special |= QuotingMask(bytes);
            if (i + 16 >= size)
                break;
        }
        return {special != 0, quotes != 0};
    }
#endif
    if (size >= 8) {
        Scan scan;
        for (std::size_t i = 0;; i += 8) {
            const Scan part = ScanWord(Load64(p + std::min(i, size - 8)));
            scan.needsQuotes |= part.needsQuotes;
            scan.hasQuote |= part.hasQuote;
            if (i + 8 >= size)
                return scan;
        }
    }
    if (size >= 4)
        return ScanWord(Load32(p) | (std::uint64_t{Load32(p + size - 4)} << 32));
    // Letters fill the word where the value has no bytes.
    std::uint64_t word = kOnes * 'A';
    for (std::size_t i = 0; i < size; ++i)
        word = (word << 8) | static_cast<unsigned char>(p[i]);
    return ScanWord(word);
}

// Copies a short value with at most two overlapping loads and stores.
void CopyValue(std::string_view value, char* out)
{
    const char* p = value.data();
    const std::size_t size = value.size();
    if (size > 16) {
        std::memcpy(out, p, size);
    } else if (size >= 8) {
        const std::uint64_t head = Load64(p);
        const std::uint64_t tail = Load64(p + size - 8);
        std::memcpy(out, &head, 8);
        std::memcpy(out + size - 8, &tail, 8);
    } else if (size >= 4) {
        const std::uint32_t head = Load32(p);
        const std::uint32_t tail = Load32(p + size - 4);
        std::memcpy(out, &head, 4);
        std::memcpy(out + size - 4, &tail, 4);
    } else {
        for (std::size_t i = 0; i < size; ++i)
            out[i] = p[i];
    }
}

char* WriteQuoted(std::string_view value, char* out)
{
    *out++ = '"';
    for (char c : value) {
        if (c == '"')
            *out++ = '"';
        *out++ = c;
    }
    *out++ = '"';
    return out;
}

} // namespace

char* WriteOutputValueInFull(std::string_view value, char* out)
{
    const Scan scan = ScanValue(value);
    if (scan.hasQuote)
        return WriteQuoted(value, out);
    if (scan.needsQuotes) {
        *out++ = '"';
        CopyValue(value, out);
        out += value.size();
        *out++ = '"';
        return out;
    }
    CopyValue(value, out);
    return out + value.size();
}

} // namespace tbdm
