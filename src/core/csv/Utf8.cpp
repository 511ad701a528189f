/*
 * Decodes UTF-8 strictly, checks whether a sample of a file could be UTF-8, and converts UTF-8
 * text to Windows-1252; DecodeUtf8 is the one decoder, and the other two functions call it for
 * each non-ASCII sequence.
 */
#include "core/csv/Utf8.h"

#include "core/text/ByteMasks.h"
#include "core/text/Windows1252.h"

namespace tbdm {
namespace {

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::size_t Utf8SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only begin overlong two-byte forms, and 0xF5 upward only values above
    // U+10FFFF, so they return 0 like continuation bytes do.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

std::optional<char32_t> DecodeUtf8(std::string_view bytes, std::size_t& pos)
{
    const auto lead = static_cast<unsigned char>(bytes[pos]);
    const std::size_t length = Utf8SequenceLength(lead);
    if (length == 0 || pos + length > bytes.size())
        return std::nullopt;
    if (length == 1) {
        ++pos;
        return lead;
    }
    // 0x7F >> length keeps the lead byte's payload bits: for the three-byte lead 0xE2 the mask is
    // 0x0F, leaving 2.
    char32_t value = lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[pos + i]);
        if (!IsContinuation(byte))
            return std::nullopt;
        value = (value << 6) | (byte & 0x3Fu);
    }
    constexpr char32_t kSmallestOf[] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms by each length's smallest value, as well as surrogates and values
    // past U+10FFFF; pos moves only on success.
    if (value < kSmallestOf[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    pos += length;
    return value;
}

bool IsUtf8Sample(std::string_view sample, SampleEnd end)
{
    std::size_t pos = 0;
    while (pos < sample.size()) {
        if (static_cast<unsigned char>(sample[pos]) < 0x80) {
            ++pos;
            continue;
        }
        if (!DecodeUtf8(sample, pos)) {
            const std::size_t length = Utf8SequenceLength(static_cast<unsigned char>(sample[pos]));
            // A failing sequence is excused only when the sample was cut and its lead byte claims
            // more bytes than remain, and then only if every remaining byte is a continuation
            // byte.
            const bool cutShort = end == SampleEnd::CutShort && length != 0 && pos + length > sample.size();
            if (!cutShort)
                return false;
            for (std::size_t i = pos + 1; i < sample.size(); ++i) {
                if (!IsContinuation(static_cast<unsigned char>(sample[i])))
                    return false;
            }
            return true;
        }
    }
    return true;
}

TranscodeResult Utf8ToWindows1252(std::string_view utf8, std::string& out)
{
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // Runs of ASCII, which is nearly all of a payroll export, go across in one piece.
        const std::size_t run = AsciiRun(utf8.data() + pos, utf8.size() - pos);
        out.append(utf8.data() + pos, run);
        pos += run;
        if (pos == utf8.size())
            break;
        const auto codePoint = DecodeUtf8(utf8, pos);
        // InvalidUtf8 carries no code point, hence 0.
        if (!codePoint)
            return {TranscodeFault::InvalidUtf8, 0};
        const auto encoded = Windows1252ByteFor(*codePoint);
        if (!encoded)
            return {TranscodeFault::NotInWindows1252, *codePoint};
        out.push_back(static_cast<char>(*encoded));
    }
    return {};
}

} // namespace tbdm
