#include "core/findings/TotalsAccumulator.h"
#include "core/findings/WideAmount.h"

#include <gtest/gtest.h>

#include <limits>

namespace tbdm {
namespace {

constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kSmallest = std::numeric_limits<std::int64_t>::min();

WideAmount Sum(std::initializer_list<std::int64_t> amounts, std::uint64_t times = 1)
{
    WideAmount sum;
    for (std::uint64_t i = 0; i < times; ++i) {
        for (const std::int64_t amount : amounts)
            sum.Add(amount);
    }
    return sum;
}

// A million of the largest amounts either way are far past 64 bits; the sum keeps every digit,
// and a sign crossing zero, a carry across the halves and amounts below a cent come out exact.
TEST(WideAmount, SumsPastSixtyFourBitsExactly)
{
    struct Case {
        const char* name;
        WideAmount sum;
        int decimals;
        const char* expected;
    };
    const Case cases[] = {
        {"nothing", Sum({}), 2, "0.00"},
        {"a million largest", Sum({kLargest}, 1'000'000), 4, "922337203685477580700.0000"},
        {"a million smallest", Sum({kSmallest}, 1'000'000), 4, "-922337203685477580800.0000"},
        {"back to zero", Sum({kLargest, kSmallest, 1}), 2, "0.00"},
        {"below zero", Sum({100, -250}), 4, "-0.0150"},
        {"a tenth of a cent", Sum({1}), 4, "0.0001"},
        {"cents", Sum({125000, 5000}), 2, "13.00"},
        {"negative cents", Sum({-1234500}), 2, "-123.45"},
        {"carry into the high half", Sum({kLargest, kLargest, kLargest}), 4, "2767011611056432.7421"},
        {"whole", Sum({120000}), 0, "12"},
        {"the whole low half", Sum({kLargest, kLargest, 1}), 4, "1844674407370955.1615"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.sum.Decimal(c.decimals), c.expected) << c.name;
}

TEST(WideAmount, MergedSumsEqualOneSum)
{
    WideAmount first = Sum({kLargest, -5}, 3);
    first.Add(Sum({kSmallest, 7}, 2));
    EXPECT_EQ(first, Sum({kLargest, -5, kLargest, -5, kLargest, -5, kSmallest, 7, kSmallest, 7}));
}

// What the output carries, in 1/10000: a "c" amount without its minus, characters the rule
// drops; nothing for a text that is no plain decimal of at most four decimals.
TEST(SummableAmount, ReadsWhatTheOutputCarries)
{
    struct Case {
        const char* value;
        char code;
        std::optional<std::int64_t> expected;
    };
    const Case cases[] = {
        {"12.50", 'C', 125000},
        {"-12.50", 'C', -125000},
        {"-12.50", 'c', 125000},
        {" $1,234.5 ", 'C', 12345000},
        {"", 'C', 0},
        {"   ", 'c', 0},
        {"12.", 'C', 120000},
        {".5", 'c', 5000},
        {"0.0001", 'C', 1},
        {"1.123400", 'C', 11234},
        {"+7", 'C', 70000},
        {"922337203685477.5807", 'C', kLargest},
        {"-922337203685477.5808", 'C', kSmallest},
        {"99999999999999", 'C', 999'999'999'999'990'000},
        {"$-1,000.5", 'C', -10005000},
        {"-$1,000.5", 'c', 10005000},
        {"+-3", 'C', -30000},
        {"00000000000000000012.5", 'C', 125000},
        {"-", 'c', 0},
        {"1E-3", 'C', std::nullopt},
        {"1.5e3", 'c', std::nullopt},
        {"1.00001", 'C', std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SummableAmount(c.value, c.code, '.'), c.expected) << c.value << " " << c.code;
}

} // namespace
} // namespace tbdm
