#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tbdm {

// The length of the sequence a lead byte begins, 0 for a byte that begins none.
std::size_t Utf8SequenceLength(unsigned char lead);

// Decodes the UTF-8 sequence at bytes[pos] and moves pos past it; nothing (pos unchanged)
// for a malformed, overlong or truncated sequence, a surrogate or a value above U+10FFFF.
std::optional<char32_t> DecodeUtf8(std::string_view bytes, std::size_t& pos);

// Whether the start of a text is UTF-8. A sequence cut off at the end of the sample counts
// as valid unless the sample is the whole text.
enum class SampleEnd { CutShort, EndOfText };
bool IsUtf8Sample(std::string_view sample, SampleEnd end);

enum class TranscodeFault { None, InvalidUtf8, NotInWindows1252 };

struct TranscodeResult {
    TranscodeFault fault = TranscodeFault::None;
    char32_t codePoint = 0; // the character the code page cannot hold
};

// Appends the Windows-1252 bytes of a UTF-8 text to out; stops at the first fault.
TranscodeResult Utf8ToWindows1252(std::string_view utf8, std::string& out);

} // namespace tbdm
