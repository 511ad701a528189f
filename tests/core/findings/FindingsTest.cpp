/*
 * Tests, through tables of inputs and expected results, the checks that flag values in an extract:
 * SSNs and EINs never issued, amounts that a type code's rules change or that pass a form's
 * largest filed amount, dates left empty, state and ZIP codes, and text that looks like UTF-8.
 * Each case pairs an input with an optional ProblemKind, where nullopt means no finding, and tags
 * failures with SCOPED_TRACE or a streamed value. One test ties the one-pass amount reading in
 * RecordAmounts to the full value rules: anything it accepts must also pass JudgeValue, and its
 * units must equal what ParseCurrency reads.
 */
#include "core/findings/AmountScan.h"
#include "core/findings/IdentificationNumbers.h"
#include "core/findings/ValueFindings.h"
#include "core/rules/Normalisers.h"
#include "core/rules/Readers.h"
#include "core/rules/ValueRules.h"
#include "core/text/TextHelpers.h"
#include "support/FixedClock.h"
#include "support/NoShortcut.h"

#include <gtest/gtest.h>

namespace tbdm {
namespace {

using enum ProblemKind;
using Finding = std::optional<ProblemKind>;

// Each nine-digit value is judged twice, as any TIN and as an employee's number on a W-2. The
// results differ only for a 9xx number whose fourth and fifth digits fall in an accepted group: it
// passes as a TIN but gives ItinOnW2 on a W-2.
TEST(Findings, SocialSecurityNumbersNeverIssued)
{
    struct Case {
        std::string_view digits;
        Finding onForm1099;
        Finding onW2;
    };
    // The rows put neighbours on both sides of each edge, so an off-by-one in any range shows: 665
    // and 667 around 666, group 00 against 01, serial 0000 against 0001, and each listed number
    // against the one after it.
    const Case cases[] = {
        {"001010001", std::nullopt, std::nullopt},
        {"000123456", SsnArea, SsnArea},
        {"666123456", SsnArea, SsnArea},
        {"665123456", std::nullopt, std::nullopt},
        {"667123456", std::nullopt, std::nullopt},
        {"899123456", std::nullopt, std::nullopt},
        // Starting with 9: an ITIN in the groups the IRS issues, else never issued.
        {"900491234", SsnArea, SsnArea},
        {"900501234", std::nullopt, ItinOnW2},
        {"999651234", std::nullopt, ItinOnW2},
        {"999661234", SsnArea, SsnArea},
        {"999691234", SsnArea, SsnArea},
        {"999701234", std::nullopt, ItinOnW2},
        {"999881234", std::nullopt, ItinOnW2},
        {"999891234", SsnArea, SsnArea},
        {"999901234", std::nullopt, ItinOnW2},
        {"999921234", std::nullopt, ItinOnW2},
        {"999931234", SsnArea, SsnArea},
        {"999941234", std::nullopt, ItinOnW2},
        {"999991234", std::nullopt, ItinOnW2},
        {"123001234", SsnGroup, SsnGroup},
        {"123011234", std::nullopt, std::nullopt},
        {"123450000", SsnSerial, SsnSerial},
        {"123450001", std::nullopt, std::nullopt},
        {"078051120", SsnKnownMisused, SsnKnownMisused},
        {"078051121", std::nullopt, std::nullopt},
        {"219099999", SsnKnownMisused, SsnKnownMisused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        EXPECT_EQ(SsnFinding(c.digits, SsnUse::AnyTin), c.onForm1099);
        EXPECT_EQ(SsnFinding(c.digits, SsnUse::EmployeeOnW2), c.onW2);
    }
}

// Each prefix leads a nine-digit EIN followed by the same seven digits. The first list must give
// EinPrefix. The second list holds the edges around each gap, such as 06 and 10 around 07 to 09,
// and must give no finding.
TEST(Findings, EinPrefixesNeverAssigned)
{
    for (const std::string_view prefix : {"00", "07", "08", "09", "17", "18", "19", "28", "29", "49", "69",
             "70", "78", "79", "89", "96", "97"})
        EXPECT_EQ(EinFinding(std::string(prefix) + "1234567"), EinPrefix) << prefix;
    for (const std::string_view prefix : {"01", "06", "10", "16", "20", "27", "30", "48", "50", "68", "71",
             "77", "80", "88", "90", "95", "98", "99"})
        EXPECT_EQ(EinFinding(std::string(prefix) + "1234567"), std::nullopt) << prefix;
}

TEST(Findings, AmountsTheRulesChangeOrTheFormatCannotCarry)
{
    // Limits are in units of 1/10000. 99'999'999'999'900 is 9,999,999,999.99, so "9999999999.99"
    // passes and "10000000000.00" gives AmountTooLarge.
    constexpr std::int64_t kInformation = 99'999'999'999'900;
    // This is 999,999,999.99 in the same units, the W-2 limit that LargestFiledAmount returns
    // below.
    constexpr std::int64_t kW2 = 9'999'999'999'900;
    struct Case {
        std::string_view value;
        char code;
        // A nullopt limit means no size is checked, so "99999999999999" passes.
        std::optional<std::int64_t> largest;
        Finding finding;
    };
    // Under "c", a minus on a nonzero amount gives MinusDropped, but "-0.00" and "-0" lose nothing
    // and pass. Under "C" the minus is kept. A nonzero digit past cents gives AmountBeyondCents,
    // while trailing zeros such as "12.500" pass.
    const Case cases[] = {
        {" -12.50 ", 'c', kInformation, MinusDropped},
        {"$-1,000", 'c', kInformation, MinusDropped},
        {"-0.00", 'c', kInformation, std::nullopt},
        {"-12.50", 'C', kInformation, std::nullopt},
        {"1.5E3", 'c', kInformation, AmountInScientificNotation},
        {"2e-2", 'C', kInformation, AmountInScientificNotation},
        {"12.50", 'c', kInformation, std::nullopt},
        {"12.500", 'c', kInformation, std::nullopt},
        {"12.501", 'c', kInformation, AmountBeyondCents},
        {"12.5000001", 'C', kInformation, AmountBeyondCents},
        {"9999999999.99", 'c', kInformation, std::nullopt},
        {"10000000000.00", 'c', kInformation, AmountTooLarge},
        {"-10,000,000,000", 'C', kInformation, AmountTooLarge},
        {"999,999,999.99", 'c', kW2, std::nullopt},
        {"1,000,000,000.00", 'c', kW2, AmountTooLarge},
        // Plain digits, as most amounts are written.
        {"999999999", 'c', kW2, std::nullopt},
        {"999999999.99", 'c', kW2, std::nullopt},
        {"1000000000", 'c', kW2, AmountTooLarge},
        {"0001000000000", 'c', kW2, AmountTooLarge},
        {"12.5", 'c', kW2, std::nullopt},
        {".50", 'c', kW2, std::nullopt},
        {"99999999999999", 'c', std::nullopt, std::nullopt},
        // Read in one pass up to fourteen digits and four decimals, by the readers past them.
        {"$1,234.5678", 'C', kInformation, AmountBeyondCents},
        {"+1,234.5600", 'c', kInformation, std::nullopt},
        {"-99,999,999,999,999", 'C', kInformation, AmountTooLarge},
        {"-999999999999999", 'C', kInformation, AmountTooLarge},
        // Too long for 64 bits, which once let it pass unseen.
        {"99999999999999999999.00", 'C', kW2, AmountTooLarge},
        {"$99,999,999,999,999,999,999", 'c', kInformation, AmountTooLarge},
        {"-0", 'c', kInformation, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(AmountFinding(c.value, c.code, '.', c.largest), c.finding);
    }
    // Both information returns share one limit, the W-2 has the smaller one, and 1095-C has none.
    EXPECT_EQ(LargestFiledAmount("1099-MISC"), kInformation);
    EXPECT_EQ(LargestFiledAmount("W-2G"), kInformation);
    EXPECT_EQ(LargestFiledAmount("W-2"), kW2);
    EXPECT_EQ(LargestFiledAmount("1095-C"), std::nullopt);
}

// An amount the one-pass reading accepts, so that a full check asks no rule, is one the full
// rules accept, of the same number; around every edge of its shapes: signs, zeros, long runs
// of digits, the decimal symbol anywhere and decimal symbols a sign or a digit could be,
// thousands commas and blanks.
TEST(Findings, AmountsReadInOnePassAsTheFullRulesReadThem)
{
    const FixedClock clock(2016);
    // These values sit at the edges of the one-pass shapes: 14 against 15 digits, four decimals
    // against more, repeated signs and points, commas in odd places, and runs too long for 64
    // bits.
    const char* const values[] = {"", "  ", "0", "-0", "007", "00000000000001", "12.50", "12.", ".5", ".",
        "-12.50", "+12.50", "$1,234.56", "$-1,234.5678", "-$5", "--5", "5-", "1,2,3", ",5", "5,", "1.2.3",
        "1 2", " 42 ", "12345678", "123456789", "1234567.8", "12345678.1234", "12345678.12345",
        "1234567890123", "12345678901234", "123456789012345", "1234567890123.4", "1234567890.1234",
        "99999999999999", "1e5", "12,345,678,901,234", "x", "123456789012345678", "1234567890123456789"};
    // Besides '.' and ',', the decimal symbol is also '-' and '5', characters that a sign or a
    // digit could be, so no shape may mistake one for the other.
    for (const char decimalSymbol : {'.', ',', '-', '5'}) {
        const ValueRuleContext context{
            "x.txt", RegionalSettings{decimalSymbol, '/', DateOrder::MonthDayYear}, clock};
        for (const char* code : {"C", "c"}) {
            const Field field{"Value", code};
            for (const char* value : values) {
                SCOPED_TRACE(testing::Message() << code << " [" << value << "] " << decimalSymbol);
                RecordAmounts amounts(decimalSymbol);
                const std::string_view line(value);
                amounts.Start(std::span(&line, 1));
                // A value the one-pass reading does not accept is left to the full rules and is
                // not checked here.
                if (!amounts.Accepted(0, line))
                    continue;
                // JudgeValue, given NoShortcut, must find no problem in any value the one-pass
                // reading accepts.
                EXPECT_EQ(JudgeValue({line, 1, 0, field}, context, NoShortcut), std::nullopt);
                const std::optional<ScannedAmount>& scanned = amounts.Simple(0);
                if (!scanned)
                    continue;
                // Simple keeps the magnitude and the minus apart. Signed, the units must equal
                // what ParseCurrency reads after NormCurrency with 'C', which keeps the minus.
                const std::int64_t units = scanned->minus ? -scanned->units : scanned->units;
                EXPECT_EQ(ParseCurrency(NormCurrency(Trim(line), 'C'), decimalSymbol), units);
            }
        }
    }
}

// The check is true for a text that reads as no date, such as "13/45/2016" or "soon". It is false
// for a real date in either shape and for blanks, all zeros and "00/00/0000", which stand for no
// date.
TEST(Findings, DatesLeftEmptyButNotThePlaceholdersForNone)
{
    const FixedClock clock(2016);
    const RegionalSettings regional;
    EXPECT_TRUE(IsDateLeftEmpty("13/45/2016", regional, clock));
    EXPECT_TRUE(IsDateLeftEmpty("soon", regional, clock));
    EXPECT_FALSE(IsDateLeftEmpty("12/31/2016", regional, clock));
    EXPECT_FALSE(IsDateLeftEmpty("123116", regional, clock));
    EXPECT_FALSE(IsDateLeftEmpty("  ", regional, clock));
    EXPECT_FALSE(IsDateLeftEmpty("00000000", regional, clock));
    EXPECT_FALSE(IsDateLeftEmpty("00/00/0000", regional, clock));
}

// A state code passes in any case, trimmed, or when empty. It fails for length other than two, for
// characters just outside the letters such as "N{", "[Y" and "N@", for a non-ASCII byte, and for
// "XX".
TEST(Findings, AddressesInUspsShape)
{
    for (const std::string_view state : {"NY", "ny", " DC ", "PR", "AE", "PW", ""})
        EXPECT_TRUE(IsStateCodeOrEmpty(state)) << state;
    for (const std::string_view state : {"N.Y.", "New York", "XX", "N", "NYC", "N{", "[Y", "N@", "\xCEY"})
        EXPECT_FALSE(IsStateCodeOrEmpty(state)) << state;
    // A ZIP passes as five digits, as nine digits with or without a hyphen after the fifth,
    // trimmed, or when empty. An extension alone must be exactly four digits or empty.
    for (const std::string_view zip : {"12345", "12345-6789", "123456789", " 01234 ", ""})
        EXPECT_TRUE(IsZipCodeOrEmpty(zip)) << zip;
    for (const std::string_view zip : {"1234", "123456", "12345-678", "12345 6789", "1234-56789", "ABCDE"})
        EXPECT_FALSE(IsZipCodeOrEmpty(zip)) << zip;
    EXPECT_TRUE(IsZipExtensionOrEmpty("6789"));
    EXPECT_TRUE(IsZipExtensionOrEmpty(""));
    EXPECT_FALSE(IsZipExtensionOrEmpty("678"));
    EXPECT_FALSE(IsZipExtensionOrEmpty("67890"));
}

// LooksLikeUtf8 must be true for text with valid multi-byte sequences. It must be false for plain
// ASCII, which holds none, and for a lone high byte, even beside a valid pair.
TEST(Findings, TextWrittenInUtf8)
{
    // The literal is split so that "a" is not read as part of the hex escape before it.
    EXPECT_TRUE(LooksLikeUtf8("Mar\xC3\xAD"
                              "a"));
    EXPECT_TRUE(LooksLikeUtf8("\xE2\x82\xAC 5"));
    // Windows-1252 letters alone, as an extract should hold them.
    EXPECT_FALSE(LooksLikeUtf8("Mar\xED"
                               "a"));
    EXPECT_FALSE(LooksLikeUtf8("Ren\xE9 \xC3\xAD"));
    EXPECT_FALSE(LooksLikeUtf8("plain"));
}

} // namespace
} // namespace tbdm
