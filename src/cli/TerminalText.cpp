/*
 * Keeps a mark in each stream's iword slot telling whether a person reads it on a terminal, and
 * rewrites text so that its control bytes appear as \xHH escapes.
 */
#include "cli/TerminalText.h"

#include <ios>

namespace tbdm::cli {
namespace {

// The stream's own slot for the mark, the same for every stream of the run.
int TerminalMarkIndex()
{
    static const int index = std::ios_base::xalloc();
    return index;
}

bool StaysAsItIs(std::string_view text, std::size_t at)
{
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x20 && byte != 0x7F)
        return true;
    if (byte == '\t' || byte == '\n')
        return true;
    // A CR stays only when an LF follows it in the same text: "a\r\n" keeps it, while "a\rb" or a
    // final CR becomes \x0D.
    return byte == '\r' && at + 1 < text.size() && text[at + 1] == '\n';
}

std::string Escape(char c)
{
    constexpr std::string_view kHexDigits = "0123456789ABCDEF";
    const auto byte = static_cast<unsigned char>(c);
    // High nibble, then low: ESC (0x1B) gives "\x1B".
    return {'\\', 'x', kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
}

} // namespace

void MarkAsTerminal(std::ostream& stream)
{
    stream.iword(TerminalMarkIndex()) = 1;
}

bool IsTerminal(std::ostream& stream)
{
    return stream.iword(TerminalMarkIndex()) != 0;
}

std::string VisibleControls(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (StaysAsItIs(text, at))
            shown += text[at];
        else
            shown += Escape(text[at]);
    }
    return shown;
}

Text VisibleControls(const Text& text)
{
    Text shown;
    shown.Reserve(text.Bytes().size());
    for (const TextPart& part : text.Parts()) {
        // UTF-8 parts go back in as paths and the others as plain text, so each keeps its
        // encoding.
        if (part.encoding == Encoding::Utf8)
            shown.AppendPath(VisibleControls(part.bytes));
        else
            shown.Append(VisibleControls(part.bytes));
    }
    return shown;
}

} // namespace tbdm::cli
