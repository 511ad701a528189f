/*
 * Builds a Text as one byte string plus a list of runs, each holding an encoding and a length, and
 * every append goes through AppendPart so the runs always add up to the bytes. Appending another
 * Text replays its runs in order, and Parts cuts the bytes back into pieces by walking the run
 * lengths from the start.
 */
#include "core/messages/Text.h"

namespace tbdm {

Text::Text(std::string_view windows1252)
{
    Append(windows1252);
}

Text::Text(const char* windows1252)
    : Text(std::string_view(windows1252))
{
}

Text& Text::Append(std::string_view windows1252)
{
    return AppendPart(Encoding::Windows1252, windows1252);
}

Text& Text::AppendPath(std::string_view utf8)
{
    return AppendPart(Encoding::Utf8, utf8);
}

Text& Text::Append(const Text& other)
{
    std::size_t at = 0;
    for (const Span& span : other.m_spans) {
        AppendPart(span.encoding, std::string_view(other.m_bytes).substr(at, span.size));
        at += span.size;
    }
    return *this;
}

std::vector<TextPart> Text::Parts() const
{
    std::vector<TextPart> parts;
    std::size_t at = 0;
    for (const Span& span : m_spans) {
        parts.push_back({span.encoding, m_bytes.substr(at, span.size)});
        at += span.size;
    }
    return parts;
}

// Neighbouring parts of one encoding merge, so that equal texts have equal parts.
Text& Text::AppendPart(Encoding encoding, std::string_view bytes)
{
    // Skipping empty input keeps zero-length runs out, so texts with the same parts compare equal.
    if (bytes.empty())
        return *this;
    m_bytes.append(bytes);
    if (!m_spans.empty() && m_spans.back().encoding == encoding)
        m_spans.back().size += bytes.size();
    else
        m_spans.push_back({encoding, bytes.size()});
    return *this;
}

} // namespace tbdm
