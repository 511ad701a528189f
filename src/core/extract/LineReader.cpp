#include "core/extract/LineReader.h"

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace tbdm {
namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// Only CR, LF and NUL end a line, and all three are below 0x0E.
constexpr bool MayEndLine(unsigned char c)
{
    return c <= '\r';
}

constexpr bool EndsLine(char c)
{
    return c == '\n' || c == '\r' || c == '\0';
}

// The position of the first byte at or after p that ends a line, or end. Eight bytes are
// tested at once for any byte below 0x0E: the lowest flagged byte is always a true one
// (a borrow only flags bytes above it), and it is then checked exactly.
std::size_t FindLineEnd(const char* data, std::size_t p, std::size_t end)
{
#ifdef TBDM_BYTE_SCAN_SSE2
    // Sixteen bytes at a time where SSE2 is at hand, exactly; the rest as below.
    while (end - p >= 16) {
        const unsigned mask = LineBreakMask(data + p);
        if (mask != 0)
            return p + static_cast<std::size_t>(std::countr_zero(mask));
        p += 16;
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        while (end - p >= sizeof(std::uint64_t)) {
            std::uint64_t word;
            std::memcpy(&word, data + p, sizeof word);
            std::uint64_t flagged = (word - kOnes * 0x0E) & ~word & kHighBits;
            if (flagged == 0) {
                p += sizeof word;
                continue;
            }
            do {
                const std::size_t at = p + static_cast<std::size_t>(std::countr_zero(flagged)) / 8;
                if (EndsLine(data[at]))
                    return at;
                // A tab or another control byte: look at the bytes after it in this word.
                flagged &= flagged - 1;
            } while (flagged != 0);
            p += sizeof word;
        }
    }
    while (p < end && !(MayEndLine(static_cast<unsigned char>(data[p])) && EndsLine(data[p])))
        ++p;
    return p;
}

} // namespace

LineReader::LineReader(std::FILE* file, std::size_t blockSize)
    : m_file(file)
    , m_buffer(blockSize)
{
}

bool LineReader::NextInBuffer(std::string_view& line)
{
    std::size_t scanFrom = m_begin;
    while (true) {
        const char* data = m_buffer.Data();
        const std::size_t p = FindLineEnd(data, scanFrom, m_end);
        if (p < m_end) {
            const char c = data[p];
            if (c == '\0') {
                // The rest of the file is not part of the text.
                m_end = p;
                m_endOfText = true;
                continue;
            }
            if (c == '\r' && p + 1 == m_end && !m_endOfText) {
                // A CR at the end of the buffer may be the first half of CR LF.
                const std::size_t offset = p - m_begin;
                Fill();
                scanFrom = m_begin + offset;
                continue;
            }
            line = std::string_view(data + m_begin, p - m_begin);
            std::size_t next = p + 1;
            if (c == '\r' && next < m_end && data[next] == '\n')
                ++next;
            m_begin = next;
            return true;
        }
        if (m_endOfText) {
            if (m_begin == m_end)
                return false;
            line = std::string_view(data + m_begin, m_end - m_begin);
            m_begin = m_end;
            return true;
        }
        const std::size_t scanned = m_end - m_begin;
        Fill();
        scanFrom = m_begin + scanned;
    }
}

// Moves the unfinished line (and what is pinned) to the front, grows the buffer only for a
// line longer than it, and reads more. False when nothing more could be read.
bool LineReader::Fill()
{
    const std::size_t keepFrom = m_pinned ? m_pinAt : m_begin;
    if (keepFrom > 0) {
        std::memmove(m_buffer.Data(), m_buffer.Data() + keepFrom, m_end - keepFrom);
        m_consumedBefore += keepFrom;
        m_end -= keepFrom;
        m_begin -= keepFrom;
        m_pinAt = 0;
    }
    if (m_end == m_buffer.Size())
        m_buffer.Resize(m_buffer.Size() * 2);
    const std::size_t got = std::fread(m_buffer.Data() + m_end, 1, m_buffer.Size() - m_end, m_file);
    if (got == 0) {
        if (std::ferror(m_file))
            throw std::system_error(errno, std::generic_category());
        m_endOfText = true;
        return false;
    }
    m_end += got;
    return true;
}

} // namespace tbdm
