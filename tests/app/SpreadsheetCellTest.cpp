/*
 * Checks that report values meant for spreadsheets get a leading apostrophe when their first
 * character could start a formula, unless the whole text is a plain signed decimal number. It also
 * checks that this guard applies only to the CSV export and to copied table rows. The first test
 * drives SpreadsheetCell and IsPlainNumber directly over a case table. The second runs
 * CheckWholeExtract over a written extract to get a real problem report, then compares the CSV,
 * the table's copied text and cell, the JSON and the plain text.
 */
#include "app/report/SpreadsheetCell.h"
#include "app/report/ProblemsTable.h"
#include "app/report/ReportFormats.h"
#include "core/extract/ConversionRun.h"
#include "support/FixedClock.h"
#include "support/MakeExtract.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <numeric>

namespace tbdm::app {
namespace {

TEST(SpreadsheetCell, ATextThatWouldStartAFormulaGetsAnApostropheAPlainNumberStaysANumber)
{
    struct Case {
        std::string_view text;
        std::string_view cell;
    };
    // A leading =, +, -, @, tab or carriage return gets the apostrophe. The exception is a sign
    // followed by digits with an optional fraction that has digits after the point, so -12.50 and
    // +12 stay numbers. -.5, -12., -1.2.3 and "- 12" fail that test and are quoted, while a
    // leading blank or a later = is left alone.
    const Case cases[] = {
        {"=HYPERLINK(\"x\")", "'=HYPERLINK(\"x\")"},
        {"+1+1", "'+1+1"},
        {"-1+1", "'-1+1"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tX", "'\tX"},
        {"\rX", "'\rX"},
        {"-", "'-"},
        {"+", "'+"},
        {"-.5", "'-.5"},
        {"-12.", "'-12."},
        {"-1.2.3", "'-1.2.3"},
        {"- 12", "'- 12"},
        {"-12.50", "-12.50"},
        {"+12", "+12"},
        {"12", "12"},
        {"", ""},
        {"a=b", "a=b"},
        {" =1", " =1"},
    };
    for (const Case& c : cases) {
        // The trace names the failing input, since every case of the loop reports at the same
        // line.
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(SpreadsheetCell(c.text), c.cell);
    }
    // IsPlainNumber rejects exponent notation and a missing leading digit, which is why "-.5"
    // above is quoted.
    EXPECT_TRUE(IsPlainNumber("0.25"));
    EXPECT_FALSE(IsPlainNumber("1e5"));
    EXPECT_FALSE(IsPlainNumber(".5"));
}

// W-2G, indicator and wager code: every indicator would start a formula, the wager codes are
// plain numbers out of range.
ProblemReport FormulaReport(const tbdm::test::TempDir& dir)
{
    // Each inner vector holds one record's indicator and wager code. Records three and four carry
    // wager code 1, which is in range, so only their indicators are reported, six problems in all.
    const std::vector<std::vector<std::string>> records
        = {{"=HYPERLINK(\"x\")", "-12.50"}, {"+1+1", "12"}, {"@SUM(A1)", "1"}, {"\tmaybe", "1"}};
    const std::string path = dir.File("formulas.txt");
    tbdm::test::WriteFileBytes(path, tbdm::test::MakeExtract("W-2G", {7, 15}, records));
    FixedClock clock(2016);
    ConversionObserver quiet;
    return CheckWholeExtract(path, quiet, {RegionalSettings{}, clock}, 100);
}

TEST(SpreadsheetCell, TheCsvReportAndTheCopiedRowsRunNoFormulaWhileJsonAndTextStayExact)
{
    tbdm::test::TempDir dir;
    const ProblemReport report = FormulaReport(dir);
    // The quotes around the labels are doubled because these strings are spliced inside a quoted
    // CSV field.
    const std::string invalidIndicator = "Destination field \"\"Foreign address indicator\"\" maps to an "
                                         "invalid indicator value ";
    const std::string invalidCode = "Destination field \"\"Type of wager code (1-9)\"\" maps to an invalid "
                                    "code ";
    EXPECT_EQ(ReportAsCsv(report),
        "\xEF\xBB\xBFrecord,field,label,line,value,kind,message,severity,code\r\n"
        "1,1,Foreign address indicator,4,\"'=HYPERLINK(\"\"x\"\")\",invalid-indicator,\""
            + invalidIndicator + "\"\"=HYPERLINK(\"\"x\"\")\"\"\",error,invalid-indicator\r\n"
            + "1,2,Type of wager code (1-9),5,-12.50,invalid-code,\"" + invalidCode
            + "\"\"-12.50\"\"\",error,invalid-code\r\n"
            + "2,1,Foreign address indicator,6,'+1+1,invalid-indicator,\"" + invalidIndicator
            + "\"\"+1+1\"\"\",error,invalid-indicator\r\n"
            + "2,2,Type of wager code (1-9),7,12,invalid-code,\"" + invalidCode
            + "\"\"12\"\"\",error,invalid-code\r\n"
            + "3,1,Foreign address indicator,8,'@SUM(A1),invalid-indicator,\"" + invalidIndicator
            + "\"\"@SUM(A1)\"\"\",error,invalid-indicator\r\n"
            + "4,1,Foreign address indicator,10,'\tmaybe,invalid-indicator,\"" + invalidIndicator
            + "\"\"\tmaybe\"\"\",error,invalid-indicator\r\n");

    const ProblemsTable table(report);
    // iota fills 0 to RowCount()-1, so RowsAsText copies the whole table.
    std::vector<std::size_t> rows(table.RowCount());
    std::iota(rows.begin(), rows.end(), std::size_t{0});
    const std::string copied = table.RowsAsText(rows);
    EXPECT_NE(copied.find("\t'=HYPERLINK(\"x\")\t"), std::string::npos) << copied;
    EXPECT_NE(copied.find("\t-12.50\t"), std::string::npos) << copied;
    EXPECT_NE(copied.find("\t'+1+1\t"), std::string::npos) << copied;
    EXPECT_NE(copied.find("\t'@SUM(A1)\t"), std::string::npos) << copied;
    // The tab inside the cell becomes a blank after the apostrophe that keeps it text.
    EXPECT_NE(copied.find("\t' maybe\t"), std::string::npos) << copied;
    // The on-screen cell keeps the raw value; only copied text is guarded.
    EXPECT_EQ(table.Cell(0, ProblemColumn::Value), "=HYPERLINK(\"x\")") << "the window shows the value";

    // JSON and text output keep the value exact, changed only by JSON's own escaping of the
    // quotes.
    EXPECT_NE(ReportAsJson(report).find("\"value\": \"=HYPERLINK(\\\"x\\\")\""), std::string::npos);
    EXPECT_NE(ReportAsText(report).find("value \"=HYPERLINK(\"x\")\"\n"), std::string::npos);
}

} // namespace
} // namespace tbdm::app
