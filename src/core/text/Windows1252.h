#pragma once

#include <array>
#include <optional>

// The program's 8-bit texts are Windows ANSI, code page 1252.
namespace tbdm {

// 0x80-0x9F are the only bytes in which the code page differs from Latin-1. The five bytes
// it leaves undefined stand for the control character of the same value, as Windows does.
inline constexpr std::array<char32_t, 32> kWindows1252HighBlock = {
    0x20AC,
    0x0081,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0x008D,
    0x017D,
    0x008F,
    0x0090,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0x009D,
    0x017E,
    0x0178,
};

// The character a byte stands for.
char32_t Windows1252CodePoint(unsigned char byte);

// The byte that holds a character, or nothing when the code page has none for it.
std::optional<unsigned char> Windows1252ByteFor(char32_t codePoint);

} // namespace tbdm
