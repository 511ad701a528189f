#pragma once

#include <random>
#include <string>
#include <string_view>

namespace tbdm::test {

// Appends lines to bytes, each ended by CR LF, LF or CR as random picks. A lone CR before an
// empty line ending in LF would read as one CR LF, so that is never written.
class MixedLineBreaks {
public:
    MixedLineBreaks(std::string& bytes, std::mt19937& random)
        : m_bytes(bytes)
        , m_random(random)
    {
    }

    void operator()(std::string_view text)
    {
        static constexpr const char* kBreaks[] = {"\r\n", "\n", "\r"};
        m_lastBreak = (m_lastBreak == "\r" && text.empty()) ? "\r\n" : kBreaks[m_random() % 3];
        m_bytes.append(text).append(m_lastBreak);
    }

private:
    std::string& m_bytes;
    std::mt19937& m_random;
    std::string_view m_lastBreak;
};

} // namespace tbdm::test
