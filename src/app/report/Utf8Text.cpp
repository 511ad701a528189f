/*
 * Converts report text to UTF-8. Code page 1252 bytes are mapped one by one through
 * Windows1252CodePoint and encoded by AppendUtf8. System text is checked sequence by sequence:
 * valid UTF-8 is copied and U+FFFD takes the place of each failure. TextToUtf8 joins a Text's
 * parts, converting each by its own encoding.
 */
#include "app/report/Utf8Text.h"

#include "core/csv/Utf8.h"
#include "core/text/Windows1252.h"

namespace tbdm::app {
namespace {

// Reports hold characters of the Basic Multilingual Plane only: those of code page 1252, and
// U+FFFD for a byte that is not UTF-8.
void AppendUtf8(std::string& text, char32_t code)
{
    if (code < 0x80) {
        text.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (code >> 6)));
        text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        // Three bytes suffice because no code reaches 0x10000. For example, U+20AC gives E2 82 AC.
        text.push_back(static_cast<char>(0xE0 | (code >> 12)));
        text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

constexpr char32_t kReplacementCharacter = 0xFFFD;

} // namespace

std::string Windows1252ToUtf8(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (const char c : bytes)
        AppendUtf8(text, Windows1252CodePoint(static_cast<unsigned char>(c)));
    return text;
}

std::string TextToUtf8(const Text& text)
{
    std::string utf8;
    for (const TextPart& part : text.Parts())
        utf8
            += part.encoding == Encoding::Utf8 ? SystemTextToUtf8(part.bytes) : Windows1252ToUtf8(part.bytes);
    return utf8;
}

std::string SystemTextToUtf8(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t start = pos;
        if (DecodeUtf8(bytes, pos)) {
            text.append(bytes.substr(start, pos - start));
        } else {
            // When DecodeUtf8 fails, one U+FFFD is appended and pos moves on by one before the
            // next attempt.
            AppendUtf8(text, kReplacementCharacter);
            ++pos;
        }
    }
    return text;
}

} // namespace tbdm::app
