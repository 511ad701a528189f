#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace tbdm {

// Cuts a file into lines while streaming it through one buffer, so that memory does not
// grow with the file. Lines end at CR LF, a lone LF or a lone CR, in any mix; a line break
// at the very end adds no line, and a NUL byte ends the text. A line is a view into the
// buffer, valid until the next call of Next.
class LineReader {
public:
    explicit LineReader(std::FILE* file, std::size_t blockSize = std::size_t{1} << 20);

    // False at the end of the text. Throws the reading error as errno in a std::system_error.
    bool Next(std::string_view& line);

    // Bytes consumed so far, for progress.
    std::uint64_t BytesConsumed() const
    {
        return m_consumedBefore + m_begin;
    }

private:
    bool Fill();

    std::FILE* m_file;
    std::string m_buffer;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    std::uint64_t m_consumedBefore = 0;
    bool m_endOfText = false;
};

} // namespace tbdm
