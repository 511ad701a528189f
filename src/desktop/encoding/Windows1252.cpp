/*
 * Converts between Windows-1252 bytes and Qt strings one unit at a time through the core's
 * code-page functions, and decodes texts whose parts are each UTF-8 or Windows-1252.
 */
#include "desktop/encoding/Windows1252.h"

#include "core/text/Windows1252.h"

namespace tbdm::desktop {

namespace {

char16_t DecodeByte(unsigned char byte)
{
    return static_cast<char16_t>(Windows1252CodePoint(byte));
}

char EncodeUnit(char16_t unit)
{
    const auto byte = Windows1252ByteFor(unit);
    // Any UTF-16 unit without a byte in the code page, each surrogate included, becomes '?'.
    return byte ? static_cast<char>(*byte) : '?';
}

} // namespace

QString DecodeWindows1252(std::string_view bytes)
{
    QString text;
    // Each byte gives exactly one UTF-16 unit, so the final size is known in advance.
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
        // For a pair such as U+1F600, the high surrogate gives one '?' and the low one is skipped;
        // a low surrogate with no high one before it gives its own '?'.
        bytes.push_back(EncodeUnit(text[i].unicode()));
    }
    return bytes;
}

QString DecodeText(const Text& text)
{
    QString decoded;
    for (const TextPart& part : text.Parts()) {
        // Every encoding other than Utf8 is decoded as Windows-1252.
        if (part.encoding == Encoding::Utf8)
            decoded += QString::fromUtf8(part.bytes.data(), static_cast<qsizetype>(part.bytes.size()));
        else
            decoded += DecodeWindows1252(part.bytes);
    }
    return decoded;
}

} // namespace tbdm::desktop
