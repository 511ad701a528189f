/*
 * Tests the small text helpers with fixed inputs and expected outputs: repeating a character,
 * taking left, right and middle parts by count, zero padding, trimming, and ASCII-only upper
 * casing and comparison. Counts of zero or below give empty text, and bytes above 0x7F are left as
 * they are.
 */
#include "core/text/TextHelpers.h"

#include <gtest/gtest.h>

namespace tbdm {
namespace {

TEST(TextHelpers, RepeatCharGivesNothingForZeroOrLess)
{
    EXPECT_EQ(RepeatChar('0', 3), "000");
    EXPECT_EQ(RepeatChar('x', 0), "");
    EXPECT_EQ(RepeatChar('x', -2), "");
}

TEST(TextHelpers, LeftAndRightPartKeepShortTextsWhole)
{
    struct Case {
        std::string_view s;
        long long n;
        std::string_view left, right;
    };
    const Case cases[] = {
        {"abcdef", 2, "ab", "ef"},
        {"ab", 5, "ab", "ab"},
        {"ab", 2, "ab", "ab"},
        {"ab", 0, "", ""},
        {"ab", -1, "", ""},
        {"", 1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.s) + " n=" + std::to_string(c.n));
        EXPECT_EQ(LeftPart(c.s, c.n), c.left);
        EXPECT_EQ(RightPart(c.s, c.n), c.right);
    }
}

TEST(TextHelpers, MidOrBlanksNeverCopiesPartially)
{
    struct Case {
        std::string_view s;
        long long from, count;
        std::string_view expected;
    };
    // MidOrBlanks counts from 1, so "abcdef" from 2 for 3 gives "bcd". When from plus count runs
    // past the end, or from is 0, the result is count blanks instead. For example, "ab" from 2 for
    // 2 gives two blanks.
    const Case cases[] = {
        {"abcdef", 2, 3, "bcd"},
        {"ab", 2, 1, "b"},
        {"ab", 2, 2, "  "},
        {"ab", 1, 2, "ab"},
        {"ab", 3, 1, " "},
        {"", 1, 0, ""},
        {"abc", 1, -1, ""},
        {"abc", 0, 2, "  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.s) + " from=" + std::to_string(c.from));
        EXPECT_EQ(MidOrBlanks(c.s, c.from, c.count), c.expected);
    }
}

TEST(TextHelpers, ZeroPadPadsOrKeepsTheLastDigits)
{
    EXPECT_EQ(ZeroPad(3, "7"), "007");
    // A text longer than the width keeps only its last digits: "123" at width 2 gives "23".
    EXPECT_EQ(ZeroPad(2, "123"), "23");
    EXPECT_EQ(ZeroPad(3, "098"), "098");
    EXPECT_EQ(ZeroPad(3, ""), "000");
    EXPECT_EQ(ZeroPad(0, "12"), "");
}

TEST(TextHelpers, TrimRemovesBlanksAndControlBytesOnly)
{
    EXPECT_EQ(Trim(" \t\x01 a b \r\n\x1f"), "a b");
    // Only bytes up to the space are trimmed, so a byte above 0x7F at either end stays.
    EXPECT_EQ(Trim("\xa0x\xa0"), "\xa0x\xa0");
    EXPECT_EQ(Trim("   "), "");
}

TEST(TextHelpers, UpperCasingTouchesOnlyAsciiLetters)
{
    EXPECT_EQ(UpperAscii("w-2c \xe9z{"), "W-2C \xe9Z{");
    EXPECT_TRUE(EqualsIgnoreAsciiCase("{End Data}", "{END DATA}"));
    EXPECT_FALSE(EqualsIgnoreAsciiCase("\xe9", "\xc9"));
    EXPECT_FALSE(EqualsIgnoreAsciiCase("{END DATA} ", "{END DATA}"));
}

} // namespace
} // namespace tbdm
