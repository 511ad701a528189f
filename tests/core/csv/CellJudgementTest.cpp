/*
 * Checks how one CSV cell is judged against its field. JudgeCell takes the cell text, the kind
 * that KindOfField gives for the field, and a clock. It returns a verdict with a fate, a
 * replacement value when the cell is rewritten or rounded, a refusal with a cause and a fix when
 * it is refused, and the day and month for dates. The constants spell out each refusal text word
 * for word, so any change of wording must be made here as well. Two helpers, SerialDateText and
 * WithHyphenMinus, are tested on their own.
 */
#include "core/csv/CellJudgement.h"
#include "core/csv/DateCells.h"
#include "support/FixedClock.h"

#include <gtest/gtest.h>

namespace tbdm {
namespace {

// All three scientific-notation refusals share this cause. Only the fix differs, by whether the
// field holds an amount, a number or identifying text.
const std::string kRounded = "the spreadsheet wrote the number rounded, in scientific notation, because "
                             "the column was too narrow or in Scientific format.";
const CellRefusal kScientificAmount{
    kRounded, "format the column as Number with 2 decimals and export it again."};
const CellRefusal kScientificNumber{kRounded, "format the column as Number and export it again."};
const CellRefusal kScientificIdentifier{
    kRounded, "format the column as Text, enter the number with all its digits, and export it again."};
const CellRefusal kMoreThanCents{"the amount has more than two decimals; amounts are in dollars and cents.",
    "round the amount to cents in the sheet, or format the column as Number with 2 decimals, and export it "
    "again."};
const CellRefusal kNegative{"this field cannot be negative.",
    "enter the amount without a minus sign or parentheses, or leave the cell empty, and export it again."};
const std::string kDateFix
    = "format the column as Date in the form MM/DD/YYYY (or YYYY-MM-DD) and export it again.";
const CellRefusal kNotADate{"this is not a date the import can read: dates are read as MM/DD/YYYY, "
                            "MM/DD/YY, MMDDYYYY, YYYY-MM-DD or YYYY/MM/DD.",
    kDateFix};
const CellRefusal kDateRequired{
    "this field needs a date.", "enter the date as MM/DD/YYYY and export it again."};
// The fixes for short identifiers, ZIP codes and extensions all start with this text and end with
// what must be entered.
const std::string kTextFix = "format the column as Text, enter the ";

// digits is the phrase exactly as it appears in the message, such as "8 digits" or "1 digit", so
// the caller chooses singular or plural.
CellRefusal ShortIdentifier(std::string_view digits)
{
    return {"the number has only " + std::string(digits) + ": the leading zero was lost.",
        kTextFix + "number with all nine digits, and export it again."};
}

CellRefusal ShortZip(std::string_view digits)
{
    return {"the ZIP code has only " + std::string(digits) + ": the leading zero was lost.",
        kTextFix + "ZIP code with all its digits, and export it again."};
}

CellRefusal ShortExtension(std::string_view digits)
{
    return {"the ZIP code extension has only " + std::string(digits) + ": the leading zero was lost.",
        kTextFix + "extension with all four digits, and export it again."};
}

// readings is the text after "this one is" and closes the parenthesis itself. One reading gives
// only the 1900 serial date. Two also give the MDDYY reading, as the cases below show.
CellRefusal SerialRefusal(std::string_view readings)
{
    return {
        "a date cell exported as its serial number (this one is " + std::string(readings) + ".", kDateFix};
}

// One row of the table. An empty value and an empty refusal are what a fate that neither writes a
// value nor refuses must produce.
struct Case {
    std::string_view cell;
    Field field;
    CellFate fate;
    std::string value = {}; // written instead of the cell
    CellRefusal refusal = {};
};

// Each field pairs a label with a type code. kZip, kExtension and kText share the code "$" yet
// their cells are judged differently, so the kind depends on the label as well as the code.
const Field kAmount{"Proceeds", "C"};
const Field kNonNegative{"Rents", "c"};
const Field kNumber{"Other %", "#"};
const Field kWhole{"Number of shares exchanged", "w"};
const Field kSsn{"Social security number", "n"};
const Field kTin{"Taxpayer id", "N"};
const Field kDate{"Date acquired", "d"};
const Field kBirth{"Date of birth", "b"};
const Field kRequiredDate{"Date of sale or exchange", "D"};
const Field kZip{"Zip code", "$"};
const Field kExtension{"Zip code extension", "$"};
const Field kText{"Account number", "$"};
const Field kIndicator{"Do not print indicator", "I"};

TEST(CellJudgement, EachCellByItsFieldsType)
{
    // Among scientific forms, a text field keeps "12E+4", with two digits before the E and a
    // one-digit exponent, but refuses "1E+12". For cents the border shows in pairs: "1.2300009"
    // rounds to 1.23 while "1.230001" is refused, and "1.23999901" rounds to 1.24 while
    // "1.2399990" is refused like "1.239999". kNonNegative (code "c") refuses negatives that
    // kAmount (code "C") rewrites, yet "-0.0000000001" still rounds to 0.00 there.
    const Case cases[] = {
        // Scientific notation: the sheet rounded the number for display.
        {"1.23E+07", kAmount, CellFate::Refused, {}, kScientificAmount},
        {" 1E3 ", kNonNegative, CellFate::Refused, {}, kScientificAmount},
        {"(1.5e-3)", kAmount, CellFate::Refused, {}, kScientificAmount},
        {"1.5E+02", kNumber, CellFate::Refused, {}, kScientificNumber},
        {"5.21E+08", kSsn, CellFate::Refused, {}, kScientificIdentifier},
        {"1E+07", kTin, CellFate::Refused, {}, kScientificIdentifier},
        {"4.1E+04", kZip, CellFate::Refused, {}, kScientificIdentifier},
        {"1.23457E+11", kText, CellFate::Refused, {}, kScientificIdentifier},
        {"1E+12", kText, CellFate::Refused, {}, kScientificIdentifier},
        {"1.2E+05", kIndicator, CellFate::Refused, {}, kScientificIdentifier},
        {"Suite 1E", kText, CellFate::AsWritten},
        {"12E+4", kText, CellFate::AsWritten},
        // Cents, decided on the digits.
        {"6123.7799999999999998", kAmount, CellFate::RoundedToCents, "6123.78"},
        {"3.3000000000000000002", kNonNegative, CellFate::RoundedToCents, "3.30"},
        {"$9,999.9999999", kNonNegative, CellFate::RoundedToCents, "10000.00"},
        {"-0.0000000001", kNonNegative, CellFate::RoundedToCents, "0.00"},
        {"-12247.859999999999999", kAmount, CellFate::RoundedToCents, "-12247.86"},
        {"1.2300000", kAmount, CellFate::AsWritten},
        {"98765.4321", kAmount, CellFate::Refused, {}, kMoreThanCents},
        {"1.239999", kAmount, CellFate::Refused, {}, kMoreThanCents},
        {"1.230001", kAmount, CellFate::Refused, {}, kMoreThanCents},
        {"1.2300009", kAmount, CellFate::RoundedToCents, "1.23"},
        {"1.2399990", kAmount, CellFate::Refused, {}, kMoreThanCents},
        {"1.23999901", kAmount, CellFate::RoundedToCents, "1.24"},
        // Decimal commas: the column is judged.
        {"600,00", kNonNegative, CellFate::DecimalComma},
        {"1.234,56", kAmount, CellFate::DecimalComma},
        {"1,5", kNumber, CellFate::DecimalComma},
        {"1234,56", kNonNegative, CellFate::DecimalComma},
        {"1,234", kNonNegative, CellFate::AsWritten},
        {"1,234.56", kNonNegative, CellFate::AsWritten},
        // Negatives.
        {"-150", kNonNegative, CellFate::Refused, {}, kNegative},
        {"(150.00)", kNonNegative, CellFate::Refused, {}, kNegative},
        {"($150.00)", kNonNegative, CellFate::Refused, {}, kNegative},
        {"150-", kNonNegative, CellFate::Refused, {}, kNegative},
        {"$-1,234.56", kNonNegative, CellFate::Refused, {}, kNegative},
        {"-0.00", kNonNegative, CellFate::AsWritten},
        {"(0.00)", kNonNegative, CellFate::Rewritten, "0.00"},
        {"(150.00)", kAmount, CellFate::Rewritten, "-150.00"},
        {"($1,234.56)", kAmount, CellFate::Rewritten, "-1,234.56"},
        {"150-", kAmount, CellFate::Rewritten, "-150"},
        {"-150", kAmount, CellFate::AsWritten},
        {"$2,500.00", kNonNegative, CellFate::AsWritten},
        {"12..5", kNonNegative, CellFate::AsWritten},
        {"", kNonNegative, CellFate::AsWritten},
        // Percentages as the sheet shows them.
        {"17.50%", kNumber, CellFate::Rewritten, "17.50"},
        {"100 %", kWhole, CellFate::Rewritten, "100"},
        {"17,5%", kNumber, CellFate::DecimalComma},
        {"0.175", kNumber, CellFate::AsWritten},
        {"(5)%", kNumber, CellFate::AsWritten},
        // Dates.
        {"2016/06/15", kDate, CellFate::Rewritten, "06/15/2016"},
        {"2016-06-15", kRequiredDate, CellFate::Rewritten, "06/15/2016"},
        {"2016-6-5", kBirth, CellFate::Rewritten, "06/05/2016"},
        {"2016-02-30", kDate, CellFate::Refused, {}, kNotADate},
        {"41075", kDate, CellFate::Refused, {},
            SerialRefusal("06/15/2012 in the 1900 date system), or a date "
                          "typed MDDYY that lost its leading zero (04/10/75)")},
        {"42536", kRequiredDate, CellFate::Refused, {},
            SerialRefusal("06/15/2016 in the 1900 date system), or a "
                          "date typed MDDYY that lost its leading "
                          "zero (04/25/36)")},
        {"99999", kDate, CellFate::Refused, {}, SerialRefusal("10/13/2173 in the 1900 date system)")},
        {"", kDate, CellFate::AsWritten},
        {"0", kBirth, CellFate::AsWritten},
        {" 00000000 ", kDate, CellFate::AsWritten},
        {"", kRequiredDate, CellFate::Refused, {}, kDateRequired},
        {"00000000", kRequiredDate, CellFate::Refused, {}, kNotADate},
        {"2 Apr 2013", kDate, CellFate::Refused, {}, kNotADate},
        {"15.06.2016", kDate, CellFate::Refused, {}, kNotADate},
        {"13/25/2016", kDate, CellFate::Refused, {}, kNotADate},
        {"Various", kRequiredDate, CellFate::Refused, {}, kNotADate},
        {"06/15/16 12:00 AM", kDate, CellFate::Refused, {}, kNotADate},
        {"06/15/2016", kDate, CellFate::MonthFirst},
        {"6/5/2016", kDate, CellFate::AsWritten},
        {"061516", kDate, CellFate::AsWritten},
        {"25/12/2016", kDate, CellFate::DayFirst},
        {"12/25/2016", kDate, CellFate::MonthFirst},
        {"09/06/2016", kDate, CellFate::AsWritten},
        // Numbers that identify.
        {"12345678", kSsn, CellFate::Refused, {}, ShortIdentifier("8 digits")},
        {"1", kTin, CellFate::Refused, {}, ShortIdentifier("1 digit")},
        {"012345678", kSsn, CellFate::AsWritten},
        {"12-3456789", kTin, CellFate::AsWritten},
        {"", kSsn, CellFate::AsWritten},
        {"2134", kZip, CellFate::Refused, {}, ShortZip("4 digits")},
        {"501", kZip, CellFate::Refused, {}, ShortZip("3 digits")},
        {"41011004", kZip, CellFate::Refused, {}, ShortZip("8 digits")},
        {"02134", kZip, CellFate::AsWritten},
        {"021340001", kZip, CellFate::AsWritten},
        {"02134-0001", kZip, CellFate::AsWritten},
        {"1", kExtension, CellFate::Refused, {}, ShortExtension("1 digit")},
        {"004", kExtension, CellFate::Refused, {}, ShortExtension("3 digits")},
        {"0001", kExtension, CellFate::AsWritten},
        {"Total", kText, CellFate::AsWritten},
    };
    // All cases share one clock built from 2026 and pass it to JudgeCell, together with the kind
    // KindOfField derives from each field.
    const FixedClock clock(2026);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cell) + " in " + c.field.label);
        // "06/15/2016" and "25/12/2016" get MonthFirst and DayFirst because one part exceeds 12,
        // while "09/06/2016" and "6/5/2016" stay AsWritten. For "41075" the second reading takes
        // the digits as MDDYY, 4/10/75. "99999" gets no such reading because 99 is no day.
        const CellVerdict verdict = JudgeCell(c.cell, KindOfField(c.field), clock);
        // Value and refusal are compared on every row, so a case expecting AsWritten also asserts
        // that nothing was written or refused.
        EXPECT_EQ(verdict.fate, c.fate);
        EXPECT_EQ(verdict.value, c.value);
        EXPECT_EQ(verdict.refusal.cause, c.refusal.cause);
        EXPECT_EQ(verdict.refusal.fix, c.refusal.fix);
    }
}

TEST(CellJudgement, DayFirstDateTellsDayAndMonth)
{
    // Besides its fate, a day-first verdict carries the day and month it read, 25 and 12 here.
    const CellVerdict verdict = JudgeCell("25/12/2016", CellKind::OptionalDate, FixedClock(2026));
    EXPECT_EQ(verdict.day, 25);
    EXPECT_EQ(verdict.month, 12);
}

TEST(CellJudgement, SerialDatesOfThe1900DateSystem)
{
    // Serials count days in the 1900 date system: 36526 gives 01/01/2000, and 42429 lands on the
    // leap day of 2016.
    EXPECT_EQ(SerialDateText(61), "03/01/1900");
    EXPECT_EQ(SerialDateText(36526), "01/01/2000");
    EXPECT_EQ(SerialDateText(41075), "06/15/2012");
    EXPECT_EQ(SerialDateText(42429), "02/29/2016");
}

TEST(CellJudgement, MinusSignReadsAsHyphen)
{
    // scratch is reused across the three calls. Each three-byte sequence in these inputs becomes
    // one '-', so "1" followed by two of them gives "1--". Text without such a sequence comes back
    // unchanged.
    std::string scratch;
    EXPECT_EQ(WithHyphenMinus("\xE2\x88\x92"
                              "150",
                  scratch),
        "-150");
    EXPECT_EQ(WithHyphenMinus("1\xE2\x88\x92\xE2\x88\x92", scratch), "1--");
    EXPECT_EQ(WithHyphenMinus("150", scratch), "150");
}

} // namespace
} // namespace tbdm
