#pragma once

#include "core/io/ByteBuffer.h"
#include <bit>
#include <cstdint>

#include <cstdio>
#include <string>
#include <string_view>

#include "core/text/ByteMasks.h"

namespace tbdm {

// Cuts a file into lines while streaming it through one buffer, so that memory does not
// grow with the file. Lines end at CR LF, a lone LF or a lone CR, in any mix; a line break
// at the very end adds no line, and a NUL byte ends the text. A line is a view into the
// buffer, valid until the next call of Next.
class LineReader {
public:
    explicit LineReader(std::FILE* file, std::size_t blockSize = std::size_t{1} << 20);

    // False at the end of the text. Throws the reading error as errno in a std::system_error.
    // Inline for the usual short line ended by LF or CR LF well inside the buffer; the rest
    // (NUL, a break near the buffer's end, a long line) takes the general path.
    bool Next(std::string_view& line)
    {
#ifdef TBDM_BYTE_SCAN_SSE2
        if (m_end - m_begin > 16) {
            const char* data = m_buffer.Data() + m_begin;
            const unsigned mask = LineBreakMask(data);
            if (mask != 0) {
                const auto at = static_cast<std::size_t>(std::countr_zero(mask));
                const char c = data[at];
                // More than 16 bytes are buffered, so the byte after the break is too.
                if (c != '\0') {
                    line = std::string_view(data, at);
                    m_begin += at + (c == '\r' && data[at + 1] == '\n' ? 2 : 1);
                    return true;
                }
            }
        }
#endif
        return NextInBuffer(line);
    }

    // Bytes consumed so far, for progress.
    std::uint64_t BytesConsumed() const
    {
        return m_consumedBefore + m_begin;
    }

    // Keeps the bytes from line on (a line Next gave, still valid) in the buffer until Unpin,
    // so that many lines can be taken out in one copy: PinnedOffset tells where a later line
    // starts among them, Pinned gives them up to an end offset. The buffer grows as needed.
    void Pin(std::string_view line)
    {
        m_pinAt = static_cast<std::size_t>(line.data() - m_buffer.Data());
        m_pinned = true;
    }
    std::size_t PinnedOffset(std::string_view line) const
    {
        return static_cast<std::size_t>(line.data() - m_buffer.Data()) - m_pinAt;
    }
    std::string_view Pinned(std::size_t end) const
    {
        return std::string_view(m_buffer.Data() + m_pinAt, end);
    }
    void Unpin()
    {
        m_pinned = false;
    }

private:
    // Kept out of line, so that Next stays small enough to be inlined into every loop.
    [[gnu::noinline]] bool NextInBuffer(std::string_view& line);
    bool Fill();

    std::FILE* m_file;
    // Memory for a long line stays close to its length, and a short input costs no more
    // than it reads.
    ByteBuffer m_buffer;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    std::uint64_t m_consumedBefore = 0;
    bool m_endOfText = false;
    bool m_pinned = false;
    std::size_t m_pinAt = 0;
};

} // namespace tbdm
