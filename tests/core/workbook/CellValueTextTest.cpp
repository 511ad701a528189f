/*
 * Checks AppendCellValue, which turns a WorkbookCell into the text an import writes for a field of
 * a given CellKind, or returns a refusal carrying a cause and a fix. Cells are built with Number
 * or Typed, optionally pointing at a NumberShape from NumberFormats, and each table of Case rows
 * is run by ExpectValues or ExpectRefusals. The tables cover shortest fixed notation, percents
 * that shift the decimal point, digit patterns that keep leading zeros, serial days in the 1900
 * and 1904 systems, and the 15-digit limit that only amounts and dates are let past. A value is
 * appended to what the string already holds, and a refusal leaves the string as it was.
 */
#include "core/workbook/CellValueText.h"

#include "core/workbook/NumberFormats.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace tbdm {
namespace {

// Built once at namespace scope because a cell holds only a pointer to its shape, so each shape
// must outlive every cell that names it. NumberFormatsTest expects built-in id 10 to give a
// percent and id 14 a date.
const NumberShape kPercent = ShapeOfBuiltinFormat(10);
const NumberShape kDate = ShapeOfBuiltinFormat(14);
// The backslashes make each dash a literal, so the shape is nine digit places shown as
// 000-00-0000; kZip has five places and kZipPlus4 nine, with a dash after the fifth.
const NumberShape kSsn = ShapeOfFormatCode("000\\-00\\-0000");
const NumberShape kZip = ShapeOfFormatCode("00000");
const NumberShape kZipPlus4 = ShapeOfFormatCode("00000\\-0000");

// With no shape the value is written as a plain number, as the first test's rows show for every
// kind.
WorkbookCell Number(double value, const NumberShape* shape = nullptr)
{
    WorkbookCell cell;
    cell.type = CellType::Number;
    cell.number = value;
    cell.shape = shape;
    return cell;
}

// For the non-number types: text holds the string, the error code, the formula or the ISO date,
// and number holds a boolean as 1 or 0.
WorkbookCell Typed(CellType type, std::string_view text, double number = 0)
{
    WorkbookCell cell;
    cell.type = type;
    cell.text = text;
    cell.number = number;
    return cell;
}

// A row of either table; ExpectValues compares text whole, while ExpectRefusals only looks for it
// inside the cause.
struct Case {
    WorkbookCell cell;
    CellKind kind;
    bool uses1904Dates;
    std::string text; // the value written, or a phrase of the refusal's cause
};

// The output starts as "|" so that a call that replaced the string instead of appending to it
// fails the comparison; ASSERT_FALSE returns from this function on the first refusal, so later
// rows of that table are not run.
void ExpectValues(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        std::string out = "|";
        const auto refusal = AppendCellValue(c.cell, c.kind, c.uses1904Dates, out);
        SCOPED_TRACE(c.text);
        ASSERT_FALSE(refusal) << refusal->cause;
        EXPECT_EQ(out, "|" + c.text); // appended, never replacing
    }
}

// The output starts empty and must stay empty, so a refusal may not leave a partial value behind;
// the cause must contain the row's phrase and the fix must say something.
void ExpectRefusals(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        std::string out;
        const auto refusal = AppendCellValue(c.cell, c.kind, c.uses1904Dates, out);
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(refusal) << out;
        EXPECT_NE(refusal->cause.find(c.text), std::string::npos) << refusal->cause;
        EXPECT_FALSE(refusal->fix.empty());
        EXPECT_EQ(out, "");
    }
}

// Fixed notation even at the extremes: 1e16 is written as all seventeen digits and 1e-7 with six
// zeros after the point, never with an exponent; -0.0 loses its sign.
TEST(CellValueText, NumbersInTheShortestFixedNotationThatReadsBack)
{
    ExpectValues({
        {Number(12345678.9), CellKind::Amount, false, "12345678.9"},
        {Number(1e16), CellKind::Amount, false, "10000000000000000"},
        {Number(1e-7), CellKind::Amount, false, "0.0000001"},
        {Number(0.1), CellKind::Amount, false, "0.1"},
        // Floating-point noise stays for the judgement, which rounds an amount to cents.
        {Number(0.1 + 0.2), CellKind::Amount, false, "0.30000000000000004"},
        {Number(-1234.5), CellKind::Amount, false, "-1234.5"},
        {Number(-0.0), CellKind::Number, false, "0"},
        {Number(42), CellKind::Text, false, "42"},
        // 15 digits are held exactly, so a field that identifies takes them.
        {Number(123456789012345), CellKind::Identifier, false, "123456789012345"},
    });
}

// The digits of the stored value are shifted two places instead of multiplied: 0.175 gives 17.5,
// and 0.00125 gives 0.125, with no trailing zeros kept.
TEST(CellValueText, PercentMovesTheDecimalPointWithoutMultiplying)
{
    ExpectValues({
        {Number(0.175, &kPercent), CellKind::Number, false, "17.5"}, // 0.175 * 100 is 17.499999999999996
        {Number(0.05, &kPercent), CellKind::Number, false, "5"},
        {Number(1.5, &kPercent), CellKind::Number, false, "150"},
        {Number(0.00125, &kPercent), CellKind::Number, false, "0.125"},
        {Number(-0.07, &kPercent), CellKind::Number, false, "-7"},
        {Number(0, &kPercent), CellKind::Number, false, "0"},
    });
}

// 12345678 is padded to the pattern's nine places as 012345678 and then laid into 000-00-0000 as
// 012-34-5678; an identifying field takes only the padded digits. A ten-digit 9876543210 puts its
// extra digit before the first group.
TEST(CellValueText, DigitPatternsKeepTheirLeadingZeros)
{
    ExpectValues({
        {Number(12345678, &kSsn), CellKind::Text, false, "012-34-5678"},
        {Number(12345678, &kSsn), CellKind::Identifier, false,
            "012345678"}, // the dashes do not decide the TIN type
        {Number(2134, &kZip), CellKind::Zip, false, "02134"},
        {Number(21340001, &kZipPlus4), CellKind::Zip, false, "02134-0001"},
        {Number(0, &kZip), CellKind::Zip, false, "00000"},
        // More digits than places go to the left, as the sheet shows them.
        {Number(1234567, &kZip), CellKind::Zip, false, "1234567"},
        {Number(9876543210, &kSsn), CellKind::Text, false, "9876-54-3210"},
        {Number(9876543210, &kSsn), CellKind::Identifier, false, "9876543210"},
        // Not a whole number of 15 digits at most: the number itself, for the judgement.
        {Number(2134.5, &kZip), CellKind::Zip, false, "2134.5"},
        {Number(-2134, &kZip), CellKind::Zip, false, "-2134"},
        {Number(1e15, &kZip), CellKind::Amount, false, "1000000000000000"},
    });
}

// Serial 60 gives 02/29/1900, so every serial from 61 on is one day later than a true count from
// 01/01/1900 would give. In the 1904 system 43830 reaches the day that 45292 reaches in the 1900
// system, 1462 serials apart. Any fraction of a day is dropped, up to 2958465.99 on the last day,
// and an ISO date has its time part dropped.
TEST(CellValueText, SerialDaysInBothDateSystems)
{
    ExpectValues({
        {Number(1, &kDate), CellKind::RequiredDate, false, "01/01/1900"},
        {Number(59, &kDate), CellKind::RequiredDate, false, "02/28/1900"},
        {Number(60, &kDate), CellKind::RequiredDate, false, "02/29/1900"}, // the day the 1900 system invents
        {Number(61, &kDate), CellKind::RequiredDate, false, "03/01/1900"},
        {Number(45292.75, &kDate), CellKind::OptionalDate, false, "01/01/2024"}, // the time is dropped
        {Number(2958465.99, &kDate), CellKind::RequiredDate, false, "12/31/9999"},
        {Number(0, &kDate), CellKind::RequiredDate, true, "01/01/1904"},
        {Number(43830, &kDate), CellKind::RequiredDate, true, "01/01/2024"},
        // A date-time's long fraction is not shown, so a field that identifies takes the day.
        {Number(45292.123456789012, &kDate), CellKind::Text, false, "01/01/2024"},
        {Typed(CellType::IsoDate, "2024-01-31"), CellKind::RequiredDate, false, "01/31/2024"},
        {Typed(CellType::IsoDate, "1999-12-05T13:30:00"), CellKind::OptionalDate, false, "12/05/1999"},
    });
}

// Text passes through byte for byte, including its UTF-8; a boolean is read from number, 1 as TRUE
// and 0 as FALSE; an empty cell writes nothing even for a required date, so requiredness is not
// judged here.
TEST(CellValueText, TextAndBooleansAsTheSheetShowsThem)
{
    ExpectValues({
        {Typed(CellType::Text,
             "Carla D\xC3\xAD"
             "az"),
            CellKind::Text, false,
            "Carla D\xC3\xAD"
            "az"},
        {Typed(CellType::Text, "012345678"), CellKind::Identifier, false, "012345678"},
        {Typed(CellType::Boolean, "", 1), CellKind::Text, false, "TRUE"},
        {Typed(CellType::Boolean, "", 0), CellKind::Text, false, "FALSE"},
        {Typed(CellType::Empty, ""), CellKind::RequiredDate, false, ""},
    });
}

TEST(CellValueText, RefusesWhatTheWorkbookCannotStandFor)
{
    ExpectRefusals({
        {Typed(CellType::Error, "#N/A"), CellKind::Amount, false, "error value #N/A: its formula failed"},
        {Typed(CellType::Error, "Err:502"), CellKind::Text, false, "error value Err:502"},
        {Typed(CellType::NoCachedValue, "SUM(A1:A3)"), CellKind::Amount, false, "saved without its value"},
        {Typed(CellType::Text, "12 Main St\nApt 4"), CellKind::Text, false, "line break"},
        {Typed(CellType::Text, "Anna\r"), CellKind::Text, false, "line break"},
        {Number(1234567890123456), CellKind::Identifier, false, "more than 15 digits"},
        {Number(1234567890123456), CellKind::Text, false, "more than 15 digits"},
        // As a spreadsheet stores it: the 16th digit made 0, 15 significant digits left.
        {Number(1234567890123460), CellKind::Text, false, "more than 15 digits"},
        {Number(1234567890123456, &kSsn), CellKind::Zip, false, "more than 15 digits"},
        {Number(0.1 + 0.2, &kPercent), CellKind::Number, false, "more than 15 digits"},
        {Number(0, &kDate), CellKind::RequiredDate, false, "not a date"},
        {Number(-1, &kDate), CellKind::RequiredDate, true, "not a date"},
        {Number(2958466, &kDate), CellKind::RequiredDate, false, "not a date"},
        {Number(1e300, &kDate), CellKind::RequiredDate, false, "not a date"},
        {Typed(CellType::IsoDate, "24-01-31"), CellKind::RequiredDate, false, "not a date"},
    });
}

// Amount, NonNegativeAmount and OptionalDate write numbers of more than 15 digits in full; an
// unshaped number given to a date kind is written as the number, not as a date.
TEST(CellValueText, AmountsAndDatesTakeLongNumbersForTheirOwnRules)
{
    ExpectValues({
        {Number(1234567890123456), CellKind::Amount, false, "1234567890123456"},
        {Number(0.1 + 0.2), CellKind::NonNegativeAmount, false, "0.30000000000000004"},
        {Number(1234567890123456), CellKind::OptionalDate, false, "1234567890123456"},
    });
}

} // namespace
} // namespace tbdm
