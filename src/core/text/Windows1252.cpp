/*
 * Maps single bytes of code page 1252 to code points and back; only bytes 0x80-0x9F go through the
 * table, and every other byte maps to the code point of equal value.
 */
#include "core/text/Windows1252.h"

namespace tbdm {

char32_t Windows1252CodePoint(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kWindows1252HighBlock[byte - 0x80u];
    return byte;
}

std::optional<unsigned char> Windows1252ByteFor(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<unsigned char>(codePoint);
    // A linear scan of the 32 entries; an undefined byte such as 0x81 maps back to itself through
    // its control-character entry.
    for (std::size_t i = 0; i < kWindows1252HighBlock.size(); ++i) {
        if (kWindows1252HighBlock[i] == codePoint)
            return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

} // namespace tbdm
