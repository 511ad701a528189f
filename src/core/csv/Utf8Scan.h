#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace tbdm {

class Text;

// Whether a text is UTF-8 from its first byte to its last, fed in blocks of any size: a
// sequence cut by a block's end is completed by the next block.
class Utf8Scan {
public:
    void Feed(std::string_view block);
    // Whether every byte so far was UTF-8; once false, feeding more changes nothing.
    bool ValidSoFar() const
    {
        return m_valid;
    }
    // Whether the text fed is UTF-8 when it ends here: no sequence left open.
    bool ValidAtEnd() const
    {
        return m_valid && m_open.empty();
    }
    // Whether every byte so far was ASCII, which reads alike in UTF-8 and Windows-1252.
    bool AsciiSoFar() const
    {
        return m_ascii;
    }

private:
    std::string_view CompleteOpenSequence(std::string_view block);

    std::string m_open; // the start of a sequence the last block cut off
    bool m_valid = true;
    bool m_ascii = true;
};

enum class FileText { Ascii, Utf8, NotUtf8 };

// Reads the file from its start to its end in blocks of block's size, stopping at the first
// byte that is not UTF-8, and puts it back at its start: whether it is all ASCII, else UTF-8,
// else neither; nothing for a file that cannot go back (a pipe). A read error throws
// UserError with trailer.
std::optional<FileText> ScanFileText(std::FILE* file, std::string& block, const Text& trailer);

} // namespace tbdm
