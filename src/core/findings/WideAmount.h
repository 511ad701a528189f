#pragma once

#include <cstdint>
#include <string>

namespace tbdm {

// A sum of amounts in units of 1/10000, 128 bits wide: a million of the largest 64-bit
// amounts stay a trillion times short of its limit. Two 64-bit halves rather than __int128,
// which not every compiler of this program has; exact, never floating point.
class WideAmount {
public:
    void Add(std::int64_t amount)
    {
        const auto low = static_cast<std::uint64_t>(amount);
        const std::uint64_t high = amount < 0 ? ~std::uint64_t{0} : 0;
        AddHalves(low, high);
    }
    void Add(const WideAmount& other)
    {
        AddHalves(other.m_low, other.m_high);
    }
    bool operator==(const WideAmount&) const = default;

    // "-1234.56" with decimals 2, "-1234.5600" with 4; digits past the shown decimals are
    // left out, so show 4 where the sum has any.
    std::string Decimal(int decimals) const;

private:
    void AddHalves(std::uint64_t low, std::uint64_t high)
    {
        const std::uint64_t sum = m_low + low;
        m_high += high + (sum < m_low ? 1 : 0);
        m_low = sum;
    }

    // Two's complement across both halves.
    std::uint64_t m_low = 0;
    std::uint64_t m_high = 0;
};

} // namespace tbdm
