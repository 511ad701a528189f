#include "core/rules/Readers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace tbdm {
namespace {

// 2^power in decimal, by doubling in base 10^9.
std::vector<std::uint32_t> PowerOfTwo(int power)
{
    std::vector<std::uint32_t> chunks{1};
    for (int i = 0; i < power; ++i) {
        std::uint32_t carry = 0;
        for (std::uint32_t& chunk : chunks) {
            const std::uint32_t doubled = chunk * 2 + carry;
            carry = doubled >= 1000000000 ? 1 : 0;
            chunk = doubled - carry * 1000000000;
        }
        if (carry != 0)
            chunks.push_back(carry);
    }
    return chunks;
}

std::string DecimalOf(const std::vector<std::uint32_t>& chunks)
{
    std::string text = std::to_string(chunks.back());
    for (std::size_t i = chunks.size() - 1; i-- > 0;) {
        const std::string chunk = std::to_string(chunks[i]);
        text += std::string(9 - chunk.size(), '0') + chunk;
    }
    return text;
}

// The midpoint between the largest extended value, (2^64 - 1) x 2^16320, and 2^16384:
// 2^16384 - 2^16319, a whole number of 4933 digits.
std::string ExtendedOverflowMidpoint()
{
    std::vector<std::uint32_t> chunks = PowerOfTwo(16384);
    const std::vector<std::uint32_t> subtrahend = PowerOfTwo(16319);
    std::uint32_t borrow = 0;
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        const std::uint32_t taken = (i < subtrahend.size() ? subtrahend[i] : 0) + borrow;
        borrow = chunks[i] < taken ? 1 : 0;
        chunks[i] = chunks[i] + borrow * 1000000000 - taken;
    }
    while (chunks.back() == 0)
        chunks.pop_back();
    return DecimalOf(chunks);
}

TEST(NumberConversion, OverflowsExactlyAtTheMidpointAboveTheLargestExtendedValue)
{
    const std::string midpoint = ExtendedOverflowMidpoint();
    ASSERT_EQ(midpoint.size(), 4933u);
    ASSERT_EQ(midpoint.substr(0, 21), "118973149535723176505");
    // The midpoint is even (a multiple of 2^16319) and its last digit is not 0.
    std::string below = midpoint;
    --below.back();

    // The largest extended mantissa is odd, so the midpoint itself rounds away to overflow.
    EXPECT_FALSE(IsNumber(midpoint, '.'));
    EXPECT_FALSE(ParseNumber("-" + midpoint, '.'));
    EXPECT_FALSE(IsNumber(midpoint + ".0000000000000000000000000000001", '.'));

    EXPECT_TRUE(IsNumber(below, '.'));
    EXPECT_TRUE(IsNumber(below + ".99999999999999999999999999", '.'));
    EXPECT_TRUE(IsNumber("-" + below, '.'));
    const std::optional<double> largest = ParseNumber(below, '.');
    ASSERT_TRUE(largest);
    EXPECT_TRUE(std::isinf(*largest));

    // The same values written with fewer digits before an exponent.
    EXPECT_TRUE(IsNumber("0." + below + "E4933", '.'));
    EXPECT_FALSE(IsNumber("0." + midpoint + "E4933", '.'));
}

// A long double of 64 mantissa bits lets glibc's correctly rounded strtold serve as the
// reference: its result cast to double is rounded exactly as the reader must round.
class AgainstExtendedReference : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::numeric_limits<long double>::digits != 64)
            GTEST_SKIP() << "long double is not the 80-bit extended format here";
    }

    static void ExpectSameAsReference(const std::string& text)
    {
        SCOPED_TRACE(text);
        const long double reference = std::strtold(text.c_str(), nullptr);
        const std::optional<double> number = ParseNumber(text, '.');
        EXPECT_EQ(IsNumber(text, '.'), number.has_value());
        if (std::isinf(reference)) {
            EXPECT_FALSE(number);
            return;
        }
        ASSERT_TRUE(number);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*number),
            std::bit_cast<std::uint64_t>(static_cast<double>(reference)));
    }
};

TEST_F(AgainstExtendedReference, NearMidpointsBetweenDoubles)
{
    std::mt19937_64 random(20161231);
    const int digitCounts[] = {17, 19, 20, 21, 22, 25, 30, 40};
    char buffer[128];
    for (int i = 0; i < 4000; ++i) {
        // Any finite double, subnormals included, with any sign.
        const std::uint64_t bits = random() & ~(std::uint64_t{0x7FF} << 52);
        const std::uint64_t exponentField = random() % 2047;
        const double value = std::bit_cast<double>(bits | (exponentField << 52));
        const double next = std::nextafter(value, value < 0 ? -HUGE_VAL : HUGE_VAL);
        if (std::isinf(next))
            continue;
        long double near = (static_cast<long double>(value) + static_cast<long double>(next)) / 2;
        for (int steps = static_cast<int>(random() % 5) - 2; steps != 0; steps += steps < 0 ? 1 : -1)
            near = std::nextafter(near, steps < 0 ? -HUGE_VALL : HUGE_VALL);
        const int digits = digitCounts[random() % std::size(digitCounts)];
        std::snprintf(buffer, sizeof buffer, "%.*Le", digits - 1, near);
        ExpectSameAsReference(buffer);
    }
}

TEST_F(AgainstExtendedReference, RandomDecimalTexts)
{
    std::mt19937_64 random(5498);
    for (int i = 0; i < 4000; ++i) {
        std::string text = random() % 2 == 0 ? "" : "-";
        const std::size_t digitCount = 1 + random() % 45;
        const std::size_t point = random() % (digitCount + 1);
        for (std::size_t d = 0; d < digitCount; ++d) {
            if (d == point)
                text += '.';
            text += static_cast<char>('0' + random() % 10);
        }
        // Exponents across the double range and out to both ends of the extended one.
        const std::uint64_t spread = i % 4 == 0 ? 4990 : 360;
        const int exponent = static_cast<int>(random() % (2 * spread + 1)) - static_cast<int>(spread);
        text += "e" + std::to_string(exponent);
        ExpectSameAsReference(text);
    }
}

// Exact texts of extended values at the lower end of the double range, where the second
// rounding is to a subnormal.
TEST_F(AgainstExtendedReference, SubnormalBoundaries)
{
    const long double values[] = {
        std::ldexp(1.0L, -1075),
        std::ldexp(1.0L + std::ldexp(1.0L, -63), -1075),
        std::ldexp(1.0L - std::ldexp(1.0L, -64), -1075),
        std::ldexp(3.0L, -1075),
        std::ldexp(5.0L, -1075),
        std::ldexp(1.0L, -1074),
        std::ldexp(1.0L, -1023) + std::ldexp(1.0L, -1076),
    };
    char buffer[1024];
    for (const long double value : values) {
        std::snprintf(buffer, sizeof buffer, "%.800Le", value);
        ExpectSameAsReference(buffer);
        ExpectSameAsReference(std::string("-") + buffer);
    }
}

TEST_F(AgainstExtendedReference, LongTexts)
{
    // A nonzero digit far beyond the first 5000 still breaks an exact tie of the extended
    // rounding (the midpoint is 1 + 2^-53 + 2^-64).
    const std::string tie = "1.0000000000000001110765125711399292640635394491255283355712890625";
    ExpectSameAsReference(tie);
    ExpectSameAsReference(tie + std::string(6000, '0') + "1");
    ExpectSameAsReference("0." + std::string(4000, '0') + "1" + tie.substr(2) + "e4001");
    ExpectSameAsReference(
        "0." + std::string(4000, '0') + "1" + tie.substr(2) + std::string(6000, '0') + "1e4001");

    std::mt19937_64 random(1099);
    for (int i = 0; i < 40; ++i) {
        std::string text = "0.";
        text += std::string(random() % 400, '0');
        const std::size_t digitCount = 1 + random() % 6000;
        for (std::size_t d = 0; d < digitCount; ++d)
            text += static_cast<char>('0' + random() % 10);
        text += "e" + std::to_string(static_cast<int>(random() % 1200) - 600);
        ExpectSameAsReference(text);
    }
}

} // namespace
} // namespace tbdm
