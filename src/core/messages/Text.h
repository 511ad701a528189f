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
// streams receive: the parts' bytes one after the other, unchanged. They are held in one
// piece, since a message may quote a line of any length.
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
    // Room for bytes in all, so that a long text grows once.
    void Reserve(std::size_t bytes)
    {
        m_bytes.reserve(bytes);
    }

    const std::string& Bytes() const
    {
        return m_bytes;
    }
    std::vector<TextPart> Parts() const;
    bool Empty() const
    {
        return m_bytes.empty();
    }
    friend bool operator==(const Text&, const Text&) = default;

private:
    struct Span {
        Encoding encoding;
        std::size_t size;
        friend bool operator==(const Span&, const Span&) = default;
    };

    Text& AppendPart(Encoding encoding, std::string_view bytes);

    std::string m_bytes;
    std::vector<Span> m_spans;
};

} // namespace tbdm
