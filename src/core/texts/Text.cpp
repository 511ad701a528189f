/*
 * Builds a Text from parts tagged Windows-1252 or UTF-8. Every append funnels through AppendPart,
 * which drops empty input and merges into the last part when the encodings match. Bytes() joins
 * the parts unchanged.
 */
#include "texts/Text.h"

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
    // Part by part, so each keeps its encoding; the first may merge into this text's last part.
    for (const TextPart& part : other.m_parts)
        AppendPart(part.encoding, part.bytes);
    return *this;
}

std::string Text::Bytes() const
{
    std::string bytes;
    for (const TextPart& part : m_parts)
        bytes.append(part.bytes);
    return bytes;
}

// Neighbouring parts of one encoding merge, so that equal texts have equal parts.
Text& Text::AppendPart(Encoding encoding, std::string_view bytes)
{
    // Skipping empty input keeps Empty() true until a byte arrives, and keeps equal byte sequences
    // part-equal.
    if (bytes.empty())
        return *this;
    if (!m_parts.empty() && m_parts.back().encoding == encoding)
        m_parts.back().bytes.append(bytes);
    else
        m_parts.push_back({encoding, std::string(bytes)});
    return *this;
}

} // namespace tbdm
