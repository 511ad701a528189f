#include "core/findings/WideAmount.h"

#include <algorithm>
#include <array>
#include <string>

namespace tbdm {
namespace {

constexpr int kUnitDecimals = 4; // the amounts are in 1/10000

// The magnitude as four 32-bit limbs, most significant first, divided by ten a digit at a
// time: no wider integer than 64 bits is needed.
std::string MagnitudeDigits(std::uint64_t low, std::uint64_t high)
{
    // Nearly every sum fits in the low half.
    if (high == 0)
        return low == 0 ? std::string() : std::to_string(low);
    std::array<std::uint64_t, 4> limbs{high >> 32, high & 0xFFFFFFFFu, low >> 32, low & 0xFFFFFFFFu};
    std::string digits;
    while (std::ranges::any_of(limbs, [](std::uint64_t limb) { return limb != 0; })) {
        std::uint64_t remainder = 0;
        for (std::uint64_t& limb : limbs) {
            const std::uint64_t current = (remainder << 32) | limb;
            limb = current / 10;
            remainder = current % 10;
        }
        digits.push_back(static_cast<char>('0' + remainder));
    }
    std::ranges::reverse(digits);
    return digits;
}

} // namespace

std::string WideAmount::Decimal(int decimals) const
{
    const bool negative = (m_high >> 63) != 0;
    std::uint64_t low = m_low;
    std::uint64_t high = m_high;
    if (negative) {
        low = ~low + 1;
        high = ~high + (low == 0 ? 1 : 0);
    }
    std::string digits = MagnitudeDigits(low, high);
    if (digits.size() <= static_cast<std::size_t>(kUnitDecimals))
        digits.insert(0, static_cast<std::size_t>(kUnitDecimals) + 1 - digits.size(), '0');
    const std::size_t point = digits.size() - kUnitDecimals;
    std::string text = negative ? "-" : "";
    text += digits.substr(0, point);
    if (decimals > 0)
        text += "." + digits.substr(point, static_cast<std::size_t>(std::min(decimals, kUnitDecimals)));
    return text;
}

} // namespace tbdm
