#include "encoding/Windows1252.h"

#include <array>

namespace tbdm::desktop {

namespace {

// 0x80-0x9F are the only bytes in which the code page differs from Latin-1.
constexpr std::array<char16_t, 32> kHighControlBlock = {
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

char16_t DecodeByte(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControlBlock[byte - 0x80u];
    return byte;
}

char EncodeUnit(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<char>(static_cast<unsigned char>(unit));
    for (std::size_t i = 0; i < kHighControlBlock.size(); ++i) {
        if (kHighControlBlock[i] == unit)
            return static_cast<char>(static_cast<unsigned char>(0x80 + i));
    }
    return '?';
}

} // namespace

QString DecodeWindows1252(std::string_view bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char byte : bytes)
        text.append(QChar(DecodeByte(static_cast<unsigned char>(byte))));
    return text;
}

std::string EncodeWindows1252(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the basic plane is one "?", not one per surrogate.
        if (text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate())
            continue;
        bytes.push_back(EncodeUnit(text[i].unicode()));
    }
    return bytes;
}

QString DecodeText(const Text& text)
{
    QString decoded;
    for (const TextPart& part : text.Parts()) {
        if (part.encoding == Encoding::Utf8)
            decoded += QString::fromUtf8(part.bytes.data(), static_cast<qsizetype>(part.bytes.size()));
        else
            decoded += DecodeWindows1252(part.bytes);
    }
    return decoded;
}

} // namespace tbdm::desktop
