/*
 * Tests the normalisers that rewrite raw extract values before a reader judges them: currency,
 * whole numbers, floats, TIN types and TINs, SSNs, indicators, years, dates and delivery points,
 * along with the digit and wager-code tests. Each case gives an input and the exact text expected.
 * An unchanged or empty result leaves the value for a later reader or check to reject. Date cases
 * run with the clock fixed at 2016 and with given regional settings, which decide the field order
 * and the separator that NormDate reads.
 */
#include "core/rules/Normalisers.h"

#include "support/FixedClock.h"

#include <gtest/gtest.h>

#include <string>

namespace tbdm {
namespace {

// A case pairs an input with its expected text, shared by the normalisers that map text to text.
struct TextCase {
    std::string_view value;
    std::string_view expected;
};

TEST(NormCurrency, RemovesSignsAndSeparators)
{
    struct Case {
        std::string_view value;
        char typeCode;
        std::string_view expected;
    };
    // "$", "," and "+" go wherever they stand. Under "c" a leading minus goes too, after "$" as
    // well: "$-1,000" gives "1000" and "--5" gives "-5". A result with nothing left becomes "0",
    // except a lone "-" under "C".
    const Case cases[] = {
        {"$1,234.50", 'C', "1234.50"},
        // A blank brought to the edge by a removal stays.
        {"$ 1,234.50", 'C', " 1234.50"},
        {"-1,000", 'C', "-1000"},
        {"-1,000", 'c', "1000"},
        {"-12.50", 'c', "12.50"},
        {"$-1,000", 'c', "1000"},
        // Only a "-" that stands first goes; the rest is left for the reader to judge.
        {"1-2", 'c', "1-2"},
        {"--5", 'c', "-5"},
        {"1E-3", 'c', "1E-3"},
        {"1-2", 'C', "1-2"},
        {"+$5+", 'C', "5"},
        {"", 'C', "0"},
        {"$,+", 'C', "0"},
        {"$ ", 'c', "0"},
        {"-", 'c', "0"},
        {"-", 'C', "-"},
        {"1.23456", 'C', "1.23456"},
        {"(100)", 'C', "(100)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " " + c.typeCode);
        EXPECT_EQ(NormCurrency(c.value, c.typeCode), c.expected);
    }
}

TEST(NormWholeNumber, RewritesWholeNumbersInPlainDecimal)
{
    // A whole number in the 32-bit signed range is rewritten in plain digits, even from an
    // exponent or a ".0", and "1e-400" underflows to 0. Any other text stays as written, except
    // that an empty or separator-only text becomes "0".
    const TextCase cases[] = {
        {"1,000", "1000"},
        {"+5", "5"},
        {"-5", "-5"},
        {"5.0", "5"},
        {"1E3", "1000"},
        {"-0", "0"},
        {"007", "7"},
        {"1e-400", "0"},
        {"2147483647", "2147483647"},
        {"2147483647.0", "2147483647"},
        {"-2147483648.000", "-2147483648"},
        // Not whole, out of range or not a number: left for the integer reader to judge.
        {"5.5", "5.5"},
        {"2147483648", "2147483648"},
        {"-2147483649", "-2147483649"},
        {"1E500", "1E500"},
        {"$10", "$10"},
        {"0x1F", "0x1F"},
        {"", "0"},
        {"+,", "0"},
        {", ", "0"},
        // Held as a double, this is 5 after rounding first to the extended format.
        {"5.0000000000000004441976300673111666128534125164151191711425", "5"},
        {"4.00000000000000045", "4.00000000000000045"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(std::string(c.value));
        EXPECT_EQ(NormWholeNumber(c.value, '.'), c.expected);
    }
    // "," is removed before the number is read, whatever the decimal symbol.
    EXPECT_EQ(NormWholeNumber("12,50", ','), "1250");
    // With ',' as the decimal symbol, "5.0" is left as written rather than rewritten as 5.
    EXPECT_EQ(NormWholeNumber("5.0", ','), "5.0");
}

TEST(NormFloat, RemovesSignsAndSeparators)
{
    // Commas are removed even between digits, so "1,5" gives "15". "+" and "$" go too, while "."
    // and "12%" are left for the reader.
    const TextCase cases[] = {
        {"1,5", "15"},
        {"$1.5", "1.5"},
        {"+-2", "-2"},
        {".", "."},
        {"", "0"},
        {"$ ", "0"},
        {"12%", "12%"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(std::string(c.value));
        EXPECT_EQ(NormFloat(c.value), c.expected);
    }
}

TEST(NormTinType, NamesTheCodesAndKeepsTheRest)
{
    // Only the exact codes "1" and "2" are named and empty becomes "N/A". Every other text, even
    // "01" or a lower-case name, is returned unchanged.
    const TextCase cases[] = {
        {"", "N/A"},
        {"1", "EIN"},
        {"2", "SSN"},
        {"3", "3"},
        {"ein", "ein"},
        {"SSN", "SSN"},
        {"01", "01"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(std::string(c.value));
        EXPECT_EQ(NormTinType(c.value), c.expected);
    }
}

TEST(NormIndicator, RecognisesTheWordsInAnyCase)
{
    // A true word in any case gives "X", and a false word or an empty text gives "". Any other
    // text is upper-cased, with non-ASCII bytes left as they are.
    const TextCase cases[] = {
        {"yes", "X"},
        {"True", "X"},
        {"t", "X"},
        {"1", "X"},
        {"x", "X"},
        {"Y", "X"},
        {"No", ""},
        {"f", ""},
        {"0", ""},
        {"NULL", ""},
        {"null", ""},
        {"false", ""},
        {"", ""},
        {"2", "2"},
        {"on", "ON"},
        {"yes!", "YES!"},
        {"n\xe9", "N\xe9"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(std::string(c.value));
        EXPECT_EQ(NormIndicator(c.value), c.expected);
    }
}

TEST(IsDigitsOnly, AcceptsTheEmptyTextAndAsciiDigits)
{
    // Empty counts as digits only. A blank or a non-ASCII byte does not.
    EXPECT_TRUE(IsDigitsOnly(""));
    EXPECT_TRUE(IsDigitsOnly("0123456789"));
    EXPECT_FALSE(IsDigitsOnly("12a"));
    EXPECT_FALSE(IsDigitsOnly(" 1"));
    EXPECT_FALSE(IsDigitsOnly("\xb2"));
}

TEST(NormSsn, DropsSeparatorsThatAreNotDigits)
{
    // In an eleven-character text, the fourth and seventh characters are dropped when neither is a
    // digit, whatever the rest holds. Every other text is kept whole.
    const TextCase cases[] = {
        {"123-45-6789", "123456789"},
        {"123 45 6789", "123456789"},
        {"123A45B6789", "123456789"},
        {"123-45-678A", "12345678A"},
        // A digit where a separator should stand: kept whole, so the length check rejects it.
        {"12345678901", "12345678901"},
        {"1234-567890", "1234-567890"},
        {"123-4567890", "123-4567890"},
        {"123456789", "123456789"},
        {"1234567890", "1234567890"},
        {"", ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(std::string(c.value));
        EXPECT_EQ(NormSsn(c.value), c.expected);
    }
}

TEST(NormTin, DerivesTheTinTypeFromTheLength)
{
    struct Case {
        std::string_view value;
        std::string_view expected;
        std::string_view tinType;
    };
    // The type follows the layout: 2 then 7 digits with one separator is EIN, 3-2-4 is SSN, and
    // empty is N/A. Nine plain digits get no type.
    const Case cases[] = {
        {"", "", "N/A"},
        {"12-3456789", "123456789", "EIN"},
        {"12 3456789", "123456789", "EIN"},
        {"123-45-6789", "123456789", "SSN"},
        {"123456789", "123456789", ""},
        {"12-345678", "12-345678", ""},
        // A digit in a separator's place is never dropped.
        {"1234567890", "1234567890", ""},
        {"12345678901", "12345678901", ""},
        {"123-456789-", "123-456789-", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value));
        const NormalisedTin tin = NormTin(c.value);
        EXPECT_EQ(tin.value, c.expected);
        EXPECT_EQ(tin.tinType, c.tinType);
    }
}

TEST(NormYear, AddsTheCenturyToTwoDigitYears)
{
    // Only two- or four-character texts are read. A value from 0 to 49 gains 2000 and one from 50
    // to 99 gains 1900, so "0049" gives "2049". Larger values are written plainly, so "0100" gives
    // "100". Negative ones stay as written, and any other text gives "".
    const TextCase cases[] = {
        {"16", "2016"},
        {"49", "2049"},
        {"50", "1950"},
        {"99", "1999"},
        {"00", "2000"},
        {"0049", "2049"},
        {"0100", "100"},
        {"2016", "2016"},
        {"+5", "2005"},
        {"$7FF", "2047"},
        {"-1", "-1"},
        {"-001", "-001"},
        {"216", ""},
        {"20161", ""},
        {"6", ""},
        {"", ""},
        {"ab", ""},
        {"1.5", ""},
        {" 16", ""},
        {"$7F", ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(std::string(c.value));
        EXPECT_EQ(NormYear(c.value), c.expected);
    }
}

// NormDate runs over a range of cases with one set of regional settings. The clock fixed at 2016
// makes two-digit and missing years resolve the same on every run.
void ExpectDates(const TextCase* begin, const TextCase* end, const RegionalSettings& regional)
{
    const FixedClock clock(2016);
    for (const TextCase* c = begin; c != end; ++c) {
        SCOPED_TRACE(std::string(c->value));
        EXPECT_EQ(NormDate(c->value, regional, clock), c->expected);
    }
}

TEST(NormDate, WritesMonthDayYearWithoutSeparators)
{
    // Two-digit years resolve around 2016: "65" gives 2065 and "66" gives 1966. A missing year
    // takes the clock's. An impossible date, or year-first digits under month-day-year, gives "".
    const TextCase cases[] = {
        {"123116", "12312016"},
        {"12312016", "12312016"},
        {"12/31/16", "12312016"},
        {"12/31/2016", "12312016"},
        {"1/2/16", "01022016"},
        {"10216", "01022016"},
        {"1022016", "01022016"},
        {"010166", "01011966"},
        {"010165", "01012065"},
        {"12/31", "12312016"},
        {"2/29/2016", "02292016"},
        {"1/2/0012", "01020012"},
        // Only the last eight characters of a longer value count.
        {"9912312016", "12312016"},
        {"2/29/2015", ""},
        {"13/01/2016", ""},
        {"20160102", ""},
        {"00000000", ""},
        {"x", ""},
        {"", ""},
    };
    ExpectDates(std::begin(cases), std::end(cases), RegionalSettings{});
}

TEST(NormDate, RebuildsWithSlashesWhateverTheRegionalSettings)
{
    // Day-first settings read the day before the month, but the result is still written month,
    // day, year.
    const TextCase dayFirst[] = {
        {"01/02/2016", "02012016"},
        {"01022016", "02012016"},
        {"31122016", "12312016"},
    };
    ExpectDates(
        std::begin(dayFirst), std::end(dayFirst), RegionalSettings{'.', '/', DateOrder::DayMonthYear});

    // Another separator reads no date at all: the rebuilt ones hold "/".
    const TextCase dots[] = {
        {"31.12.2016", ""},
        {"31122016", ""},
        {"31/12/2016", ""},
    };
    ExpectDates(std::begin(dots), std::end(dots), RegionalSettings{',', '.', DateOrder::DayMonthYear});

    // Year-first settings read "16/12/31" with the century added. An eight-digit run without
    // separators is not read in that order.
    const TextCase yearFirst[] = {
        {"2016/12/31", "12312016"},
        {"16/12/31", "12312016"},
        {"12312016", ""},
    };
    ExpectDates(
        std::begin(yearFirst), std::end(yearFirst), RegionalSettings{'.', '/', DateOrder::YearMonthDay});
}

TEST(NormDeliveryPoint, GivesTwoDigitsFromZeroToNinetyNine)
{
    struct Case {
        std::string_view value;
        std::optional<std::string> expected;
    };
    // A whole number from 0 to 99 becomes two digits, "$A" reads as 10, and empty stays empty. The
    // values 100, negatives, decimals, plain letters and a trailing blank give nullopt.
    const Case cases[] = {
        {"7", "07"},
        {"07", "07"},
        {"0", "00"},
        {"99", "99"},
        {"$A", "10"},
        {"", ""},
        {"100", std::nullopt},
        {"-1", std::nullopt},
        {"7.0", std::nullopt},
        {"A", std::nullopt},
        {"7 ", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value));
        EXPECT_EQ(NormDeliveryPoint(c.value), c.expected);
    }
}

TEST(IsWagerCode, AcceptsOneToNineOnly)
{
    // A wager code must be exactly one character, from 1 to 9, so "09", " 9" and "10" fail.
    for (const std::string_view code : {"1", "5", "9"})
        EXPECT_TRUE(IsWagerCode(code)) << code;
    for (const std::string_view code : {"0", "10", "", "a", " 9", "09"})
        EXPECT_FALSE(IsWagerCode(code)) << code;
}

} // namespace
} // namespace tbdm
