#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tbdm {

// Values and labels are Windows-1252 bytes, as extracts hold them; paths are UTF-8, as the
// system names files. A text shown to a person keeps them apart so that each is decoded right.
enum class Encoding : std::uint8_t { Windows1252, Utf8 };

struct TextPart {
    Encoding encoding;
    std::string bytes;
    friend bool operator==(const TextPart&, const TextPart&) = default;
};

// A message made of parts that say their encoding. Bytes() is what files and redirected
// streams receive: the parts' bytes one after the other, unchanged.
class Text {
public:
    Text() = default;
    // A text of our own or from an extract.
    Text(std::string_view windows1252); // NOLINT(google-explicit-constructor)
    Text(const char* windows1252); // NOLINT(google-explicit-constructor)

    Text& Append(std::string_view windows1252);
    Text& Append(const char* windows1252)
    {
        return Append(std::string_view(windows1252));
    }
    Text& AppendPath(std::string_view utf8);
    Text& Append(const Text& other);

    std::string Bytes() const;
    const std::vector<TextPart>& Parts() const
    {
        return m_parts;
    }
    bool Empty() const
    {
        return m_parts.empty();
    }
    friend bool operator==(const Text&, const Text&) = default;

private:
    Text& AppendPart(Encoding encoding, std::string_view bytes);

    std::vector<TextPart> m_parts;
};

} // namespace tbdm
