/*
 * Pins the text readers with tables of inputs, each paired with the value it must give or an empty
 * optional for a rejection. ParseInteger, ParseNumber with IsNumber, ParseCurrency and ParseDate
 * are each checked for syntax, range limits and rounding. The number and date tables go through
 * the ExpectNumbers and ExpectDates helpers, which take the decimal symbol, or the separator, the
 * order and a fixed current year. The last test checks only that the real clock gives a year in a
 * broad range.
 */
#include "core/rules/Readers.h"

#include "support/FixedClock.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

namespace tbdm {
namespace {

constexpr std::optional<std::int32_t> kNoInteger;

// Hex digits follow an optional sign and a $, x, X, 0x or 0X prefix, and are read as a 32-bit
// pattern: $FFFFFFFF is -1, so -$FFFFFFFF is 1, and negating $80000000 stays INT32_MIN. Hex
// needing more than 32 bits fails, and decimal must fit the signed range exactly, leading zeros
// allowed.
TEST(ParseInteger, ReadsDecimalAndHexadecimalForms)
{
    struct Case {
        std::string_view text;
        std::optional<std::int32_t> expected;
    };
    const Case cases[] = {
        {"0", 0},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"0000000000002147483647", INT32_MAX},
        {"2147483648", kNoInteger},
        {"-2147483649", kNoInteger},
        {"99999999999999999999", kNoInteger},
        {"+5", 5},
        {"   7", 7},
        // Blanks are code 32 only, and only in front.
        {"\t7", kNoInteger},
        {"7 ", kNoInteger},
        {"- 7", kNoInteger},
        {"+-5", kNoInteger},
        {"", kNoInteger},
        {"   ", kNoInteger},
        {"-", kNoInteger},
        {"5.0", kNoInteger},
        {"1,000", kNoInteger},
        {"1E3", kNoInteger},
        {"$10", 16},
        {"x10", 16},
        {"X10", 16},
        {"0x1F", 31},
        {"0X1f", 31},
        {"-$10", -16},
        {"+0xA", 10},
        {"$FFFFFFFF", -1},
        {"-$FFFFFFFF", 1},
        {"$80000000", INT32_MIN},
        {"-$80000000", INT32_MIN},
        {"$7FFFFFFF", INT32_MAX},
        {"$100000000", kNoInteger},
        {"$0000000000FF", 255},
        {"$", kNoInteger},
        {"0x", kNoInteger},
        {"00x1", kNoInteger},
        {"$G", kNoInteger},
        {"$ 1", kNoInteger},
        {"x-1", kNoInteger},
        {"$1 ", kNoInteger},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(ParseInteger(c.text), c.expected);
    }
}

// A value that must be rejected, or one that must come out as this double.
struct NumberCase {
    std::string_view text;
    std::optional<double> expected;
};

constexpr std::optional<double> kNoNumber;

// IsNumber must agree with whether a value is expected. ASSERT_EQ returns from this helper, so a
// mismatch in presence ends the loop before an empty optional is dereferenced.
void ExpectNumbers(const NumberCase* begin, const NumberCase* end, char decimalSymbol)
{
    for (const NumberCase* c = begin; c != end; ++c) {
        SCOPED_TRACE(std::string(c->text));
        const std::optional<double> number = ParseNumber(c->text, decimalSymbol);
        EXPECT_EQ(IsNumber(c->text, decimalSymbol), c->expected.has_value());
        ASSERT_EQ(number.has_value(), c->expected.has_value());
        if (number) {
            EXPECT_EQ(*number, *c->expected);
            // EXPECT_EQ finds -0.0 equal to 0.0, so the sign bit is compared on its own; only this
            // separates "-." and "-0" from plain zero.
            EXPECT_EQ(std::signbit(*number), std::signbit(*c->expected));
        }
    }
}

// The syntax is an optional sign, digits with at most one point, and an optional exponent whose
// sign and digits may be absent, with blanks of code 32 on either side. A lone "." reads as zero,
// but a lone sign or blank does not.
TEST(ParseNumber, FollowsTheNumberSyntax)
{
    const NumberCase cases[] = {
        {"1234.5", 1234.5},
        {"5.", 5.0},
        {".5", 0.5},
        {".", 0.0},
        {"-.", -0.0},
        {"-0", -0.0},
        {"+1", 1.0},
        {"  1.5  ", 1.5},
        {"1E", 1.0},
        {"1e+", 1.0},
        {"1E-2", 0.01},
        {"2.5e3 ", 2500.0},
        {"1E0049", 1e49},
        {"1E0000000000003", 1000.0},
        {"-", kNoNumber},
        {"", kNoNumber},
        {" ", kNoNumber},
        {"E5", kNoNumber},
        {"\t1", kNoNumber},
        {"1\t", kNoNumber},
        {"- 1", kNoNumber},
        {"1-", kNoNumber},
        {"1.5.2", kNoNumber},
        {"1,5", kNoNumber},
        {"1 5", kNoNumber},
        {"$1", kNoNumber},
        {"12%", kNoNumber},
        {"(1)", kNoNumber},
        {"0x10", kNoNumber},
        {"1E+-5", kNoNumber},
        {"1E5.", kNoNumber},
        {"inf", kNoNumber},
    };
    ExpectNumbers(std::begin(cases), std::end(cases), '.');
}

// Exponent digits are taken while the exponent is below 500; the value must then fit the
// 80-bit extended range, whose limit is judged exactly.
TEST(ParseNumber, JudgesTheExtendedRange)
{
    const double infinity = HUGE_VAL;
    // The limit is near 1.18973E4932: 99999E4927 is 9.9999E4931 and passes as infinity, while
    // 99999E4928 is 9.9999E4932 and fails. A zero mantissa or a tiny value passes as a signed zero
    // up to E-4999.
    const NumberCase cases[] = {
        {"1E500", infinity},
        {"1E4999", kNoNumber},
        {"1E5000", kNoNumber},
        {"0E4999", 0.0},
        {"0.000E4999", 0.0},
        {"1E-4999", 0.0},
        {"-1E-4999", -0.0},
        {"1E-5000", kNoNumber},
        {"1.18973149535723176502E4932", infinity},
        // Beyond the largest extended value but below the midpoint to the next step.
        {"1.189731495357231765030E4932", infinity},
        {"1.18973149535723176506E4932", kNoNumber},
        {"-1.18973149535723176506E4932", kNoNumber},
        {"1.19E4932", kNoNumber},
        {"0.0000118973149535723176502E4937", infinity},
        {"11897314953572317650.2E4913", infinity},
        {"11897314953572317650.6E4913", kNoNumber},
        {"99999E4927", infinity},
        {"99999E4928", kNoNumber},
    };
    ExpectNumbers(std::begin(cases), std::end(cases), '.');
}

// The value is rounded first to the 64-bit mantissa of the extended format, then to double.
TEST(ParseNumber, RoundsTwiceThroughTheExtendedFormat)
{
    // The double right after 5.0, higher by one step of 2^-50.
    const double fiveUp = std::nextafter(5.0, 6.0);
    // Direct rounding would take every row above 5 + 2^-51 up to fiveUp, but the extended step
    // there is 2^-61. Likewise 18446744073709553665 is 2^64 + 2049, which the extended format,
    // with steps of 2 at that size, rounds to even at 2^64 + 2048. That is the double midpoint,
    // and ties-to-even then gives 2^64 rather than 2^64 + 4096. The last two rows sit on either
    // side of half the smallest subnormal.
    const NumberCase cases[] = {
        // Above the double midpoint 5 + 2^-51, but within half an extended step of it.
        {"5.0000000000000004441976300673111666128534125164151191711425", 5.0},
        {"5.0000000000000004443060", 5.0},
        // Beyond half an extended step above the midpoint.
        {"5.0000000000000004443061", fiveUp},
        {"5.000000000000000444089209850062616169452667236328125", 5.0},
        {"5.000000000000000444089209850062616169452667236328126", 5.0},
        {"-5.0000000000000004441976300673111666128534125164151191711425", -5.0},
        {"50000000000000004441976300673111666128534125164151191711425E-58", 5.0},
        // Exactly half an extended step above a double midpoint: the extended rounding goes
        // to even, onto the midpoint, and the double rounding to even again.
        {"1.0000000000000001110765125711399292640635394491255283355712890625", 1.0},
        {"18446744073709553665", 18446744073709551616.0},
        {"9007199254740993", 9007199254740992.0},
        {"9007199254740995", 9007199254740996.0},
        {"18446744073709551615", 18446744073709551616.0},
        {"0.1", 0.1},
        {"4.9406564584124654E-324", 4.9406564584124654e-324},
        {"2.4703282292062328E-324", 4.9406564584124654e-324},
        {"2.4703282292062327E-324", 0.0},
    };
    ExpectNumbers(std::begin(cases), std::end(cases), '.');
}

// With ',' as the decimal symbol, '.' is a foreign character, and a second comma fails as a second
// point would.
TEST(ParseNumber, UsesTheRegionalDecimalSymbol)
{
    const NumberCase cases[] = {
        {"1,5", 1.5},
        {",5", 0.5},
        {"1,5E2", 150.0},
        {"1.5", kNoNumber},
        {"1,5,0", kNoNumber},
    };
    ExpectNumbers(std::begin(cases), std::end(cases), ',');
}

// Amounts are an int64 count of ten-thousandths, so 1234.50 is 12345000 and the limits are
// INT64_MIN and INT64_MAX over 10^4. Past four decimals the whole tail rounds half to even:
// 1.23455 goes up to 12346 and 1.23445 down to 12344. A value just past a limit that rounds back
// onto it is kept, as -922337203685477.58085 is, and one that rounds outward fails. 1E14 is 10^18
// and fits, while 1E15 does not.
TEST(ParseCurrency, ReadsTenThousandthsExactly)
{
    struct Case {
        std::string_view text;
        std::optional<std::int64_t> expected;
    };
    constexpr std::optional<std::int64_t> kNoAmount;
    const Case cases[] = {
        {"1234.50", 12345000},
        {"-922337203685477.5808", INT64_MIN},
        {"922337203685477.5807", INT64_MAX},
        {"922337203685477.5808", kNoAmount},
        {"-922337203685477.5809", kNoAmount},
        // More than four decimals are rounded to even.
        {"1.23456", 12346},
        {"1.23455", 12346},
        {"1.23445", 12344},
        {"1.234450000000000000000000001", 12345},
        {"0.00005", 0},
        {"0.00015", 2},
        {"-0.00015", -2},
        {"922337203685477.58074999", INT64_MAX},
        {"922337203685477.58075", kNoAmount},
        {"-922337203685477.58085", INT64_MIN},
        {"-922337203685477.580850001", kNoAmount},
        {"9223372036854775807E-4", INT64_MAX},
        {"1E3", 10000000},
        {"1E14", 1000000000000000000},
        {"1E15", kNoAmount},
        {"1E-5", 0},
        {"6E-5", 1},
        {"1E-4999", 0},
        {"0E4999", 0},
        {"0000000000000000000000000001", 10000},
        {"0.0000000000000000000000000000000000001", 0},
        {".", 0},
        {"-0", 0},
        {" 5 ", 50000},
        {"1e", 10000},
        {"(100)", kNoAmount},
        {"12 USD", kNoAmount},
        {"1.2.3", kNoAmount},
        {"$5", kNoAmount},
        {"1,000", kNoAmount},
        {"", kNoAmount},
        {"-", kNoAmount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(ParseCurrency(c.text, '.'), c.expected);
    }
    EXPECT_EQ(ParseCurrency("12,50", ','), 125000);
    EXPECT_EQ(ParseCurrency("12.50", ','), kNoAmount);
}

struct DateCase {
    std::string_view text;
    std::optional<CalendarDate> expected;
};

constexpr std::optional<CalendarDate> kNoDate;

// A FixedClock at currentYear supplies the year of a date written without one and centres the
// two-digit window. The year, month and day are compared field by field.
void ExpectDates(const DateCase* begin, const DateCase* end, char separator, DateOrder order, int currentYear)
{
    const FixedClock clock(currentYear);
    for (const DateCase* c = begin; c != end; ++c) {
        SCOPED_TRACE(std::string(c->text));
        const std::optional<CalendarDate> date = ParseDate(c->text, separator, order, clock);
        ASSERT_EQ(date.has_value(), c->expected.has_value());
        if (date) {
            EXPECT_EQ(date->year, c->expected->year);
            EXPECT_EQ(date->month, c->expected->month);
            EXPECT_EQ(date->day, c->expected->day);
        }
    }
}

// With 2016 a one- or two-digit year falls in 1966 to 2065. Any run of leading zeros may pad a
// nonzero month or day. Blanks around the parts and one trailing separator are tolerated. Leap
// years follow the Gregorian rule, and years run from 1 to 9999.
TEST(ParseDate, ReadsMonthDayYearWithSlashes)
{
    const DateCase cases[] = {
        {"12/31/2016", CalendarDate{2016, 12, 31}},
        {"1/2/16", CalendarDate{2016, 1, 2}},
        {"12/31", CalendarDate{2016, 12, 31}},
        {"2/29/2016", CalendarDate{2016, 2, 29}},
        {"2/29/2000", CalendarDate{2000, 2, 29}},
        {"2/29/2015", kNoDate},
        {"2/29/1900", kNoDate},
        {"4/31/2016", kNoDate},
        {"13/01/2016", kNoDate},
        {"0/1/2016", kNoDate},
        {"1/0/2016", kNoDate},
        // The century window of 50 around 2016.
        {"12/31/66", CalendarDate{1966, 12, 31}},
        {"12/31/65", CalendarDate{2065, 12, 31}},
        {"1/1/00", CalendarDate{2000, 1, 1}},
        {"1/1/6", CalendarDate{2006, 1, 1}},
        // Three or more written digits are taken as written.
        {"1/1/016", CalendarDate{16, 1, 1}},
        {"1/1/0001", CalendarDate{1, 1, 1}},
        {"1/1/0000", kNoDate},
        {"12/31/9999", CalendarDate{9999, 12, 31}},
        {"1/1/10000", kNoDate},
        {"0000000012/0031/2016", CalendarDate{2016, 12, 31}},
        {"00000/1/2016", kNoDate},
        {" 12 / 31 / 2016 ", CalendarDate{2016, 12, 31}},
        {"12/31/2016/", CalendarDate{2016, 12, 31}},
        {"12/31/2016 /  ", CalendarDate{2016, 12, 31}},
        {"12/31/", CalendarDate{2016, 12, 31}},
        {"12/31/2016//", kNoDate},
        {"12//31", kNoDate},
        {"/12/31", kNoDate},
        {"12", kNoDate},
        {"1/2/3/4", kNoDate},
        {"12/31/2016x", kNoDate},
        {"12-31-2016", kNoDate},
        {"\t12/31/2016", kNoDate},
        {"", kNoDate},
    };
    ExpectDates(std::begin(cases), std::end(cases), '/', DateOrder::MonthDayYear, 2016);
}

// At 2070 the window runs from 2020 to 2119. A yearless date takes 2070, which is not a leap year,
// so 2/29 fails.
TEST(ParseDate, PlacesTwoDigitYearsAroundTheCurrentYear)
{
    const DateCase cases[] = {
        {"1/1/20", CalendarDate{2020, 1, 1}},
        {"1/1/19", CalendarDate{2119, 1, 1}},
        {"2/29", kNoDate},
    };
    ExpectDates(std::begin(cases), std::end(cases), '/', DateOrder::MonthDayYear, 2070);
}

// The order and separator are those passed. A date in the wrong order fails on range, as with
// month 31, and a foreign separator fails outright. A missing year leaves the month and then the
// day.
TEST(ParseDate, FollowsOtherRegionalOrdersAndSeparators)
{
    const DateCase dayFirstDots[] = {
        {"31.12.2016", CalendarDate{2016, 12, 31}},
        {"01.02.16", CalendarDate{2016, 2, 1}},
        {"31.12", CalendarDate{2016, 12, 31}},
        {"12.31.2016", kNoDate},
        {"31/12/2016", kNoDate},
    };
    ExpectDates(std::begin(dayFirstDots), std::end(dayFirstDots), '.', DateOrder::DayMonthYear, 2016);

    const DateCase yearFirstDashes[] = {
        {"2016-12-31", CalendarDate{2016, 12, 31}},
        {"16-12-31", CalendarDate{2016, 12, 31}},
        {"12-31", CalendarDate{2016, 12, 31}},
        {"31-12-2016", kNoDate},
        {"2016/12/31", kNoDate},
    };
    ExpectDates(std::begin(yearFirstDashes), std::end(yearFirstDashes), '-', DateOrder::YearMonthDay, 2016);

    const DateCase dayFirstSlashes[] = {
        {"01/02/2016", CalendarDate{2016, 2, 1}},
        {"13/01/2016", CalendarDate{2016, 1, 13}},
    };
    ExpectDates(std::begin(dayFirstSlashes), std::end(dayFirstSlashes), '/', DateOrder::DayMonthYear, 2016);
}

// The real clock is read, so only a range can be checked.
TEST(SystemClock, GivesThisCenturysYear)
{
    const int year = SystemClock().CurrentYear();
    EXPECT_GE(year, 2016);
    EXPECT_LE(year, 2199);
}

} // namespace
} // namespace tbdm
