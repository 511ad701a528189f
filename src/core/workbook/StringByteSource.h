#pragma once

#include "core/workbook/ByteSource.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace tbdm {

// Bytes held in memory as a stream, given at most step bytes a read: a part read whole, and
// in tests a part that must not depend on where the blocks end.
class StringByteSource final : public ByteSource {
public:
    explicit StringByteSource(std::string bytes, std::size_t step = std::size_t{1} << 20)
        : m_bytes(std::move(bytes))
        , m_step(std::max<std::size_t>(step, 1))
    {
    }

    std::size_t Read(char* out, std::size_t capacity) override
    {
        const std::size_t n = std::min({capacity, m_step, m_bytes.size() - m_pos});
        std::memcpy(out, m_bytes.data() + m_pos, n);
        m_pos += n;
        return n;
    }

    std::uint64_t FileBytesRead() const override
    {
        return m_pos;
    }

private:
    std::string m_bytes;
    std::size_t m_step;
    std::size_t m_pos = 0;
};

} // namespace tbdm
