#include "extract/LineReader.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace tbdm {

LineReader::LineReader(std::FILE* file, std::size_t blockSize)
    : m_file(file)
    , m_buffer(blockSize, '\0')
{
}

bool LineReader::Next(std::string_view& line)
{
    std::size_t scanFrom = m_begin;
    while (true) {
        const char* data = m_buffer.data();
        std::size_t p = scanFrom;
        // Bytes above CR can never end a line; test that first, it is nearly every byte.
        while (p < m_end) {
            const auto c = static_cast<unsigned char>(data[p]);
            if (c <= '\r' && (c == '\n' || c == '\r' || c == '\0'))
                break;
            ++p;
        }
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

// Moves the unfinished line to the front, grows the buffer only for a line longer than
// it, and reads more. False when nothing more could be read.
bool LineReader::Fill()
{
    if (m_begin > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_begin, m_end - m_begin);
        m_consumedBefore += m_begin;
        m_end -= m_begin;
        m_begin = 0;
    }
    if (m_end == m_buffer.size())
        m_buffer.resize(m_buffer.size() * 2);
    const std::size_t got = std::fread(m_buffer.data() + m_end, 1, m_buffer.size() - m_end, m_file);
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
