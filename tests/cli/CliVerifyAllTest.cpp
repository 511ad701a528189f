/*
 * Checks verify --all, the full report on one extract, which lists each problem and then a
 * summary, as text, JSON or CSV, shaped by --limit, -o, --fail-on and --ignore. test::MakeExtract
 * builds each extract from a form, the field indices ticked in its KEY line and rows of values,
 * and the fixture writes it into a temporary folder and runs the tool, keeping the last standard
 * output and error. The first namespace block covers errors: bad values, structural faults and
 * misuse of the options. The second, built on VerifyAllOfOneExtract, covers warnings and notices,
 * which are counted by severity and leave the exit code at zero unless --fail-on is given.
 */
#include "RunTool.h"
#include "VerifyAllOfOneExtract.h"
#include "core/io/SystemErrors.h"
#include "core/messages/ProgramTexts.h"
#include "support/FileLink.h"
#include "support/MakeExtract.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tbdm::cli {
namespace {

// A path as a JSON string holds it: Windows' folder separators are escaped.
std::string JsonEscapedPath(const std::string& path)
{
    // Each backslash is doubled and every other byte is kept, so a POSIX path, which has no
    // backslashes, comes back unchanged.
    std::string escaped;
    for (const char c : path) {
        if (c == '\\')
            escaped.push_back('\\');
        escaped.push_back(c);
    }
    return escaped;
}

namespace fs = std::filesystem;

// W-2G ticking the foreign address indicator (7), the taxpayer id (10), the gross winnings
// (13), the wager code (15) and the date won (17); records 2 and 3 hold every bad value.
std::string BadW2g()
{
    // The ticked fields are numbered 1 to 5 in the report, in KEY order, so index 13 is reported
    // as Field # 3. Records 1 and 4 pass, which shows that empty values and a date written without
    // slashes are accepted. The single byte A3 is expected back in the report as the two bytes C2
    // A3.
    return test::MakeExtract("W-2G", {7, 10, 13, 15, 17},
        {{"Y", "12-3456789", "100.00", "5", "12/31/2016"},
            {" maybe ", "12-3456780", "12 \"USD\", net", "5", "12/31/2016"},
            {"N", "12-34567",
                "\xA3"
                "12",
                "10", "02/30/2016"},
            {"", "", "", "9", "123116"}});
}

constexpr std::string_view kBadW2gLines
    = "Record # 2, Field # 1, line 9: error invalid-indicator: Destination field \"Foreign address "
      "indicator\" maps to an invalid "
      "indicator value \" maybe \"\n"
      "Record # 2, Field # 3, line 11: error invalid-currency: Destination field \"Gross winnings\" maps to "
      "an invalid currency "
      "value "
      "\"12 \"USD\", net\"\n"
      "Record # 3, Field # 2, line 15: error invalid-tin: Destination field \"Taxpayer id\" maps to an "
      "invalid TIN "
      "\"12-34567\"\n"
      "Record # 3, Field # 3, line 16: error invalid-currency: Destination field \"Gross winnings\" maps to "
      "an invalid currency "
      "value "
      "\"\xC2\xA3"
      "12\"\n"
      "Record # 3, Field # 4, line 17: error invalid-code: Destination field \"Type of wager code (1-9)\" "
      "maps to an invalid "
      "code "
      "\"10\"\n"
      "Record # 3, Field # 5, line 18: error invalid-required-date: Destination field \"Date won\" maps to "
      "an invalid (required) date "
      "\"02/30/2016\"\n";

// Kinds come in a fixed order rather than their order of appearance: invalid-code is listed last,
// though in record 3 it comes before the date. Fields are ranked by count, with ties broken by
// field number.
constexpr std::string_view kBadW2gSummaryAfterPath
    = "Form: W-2G\n"
      "Records read: 4\n"
      "Records without a problem: 2\n"
      "Records with a problem: 2\n"
      "Problems: 6\n"
      "Problems by kind:\n"
      "  invalid-indicator: 1\n"
      "  invalid-currency: 2\n"
      "  invalid-tin: 1\n"
      "  invalid-required-date: 1\n"
      "  invalid-code: 1\n"
      "Fields with most problems:\n"
      "  Field # 3 \"Gross winnings\": 2\n"
      "  Field # 1 \"Foreign address indicator\": 1\n"
      "  Field # 2 \"Taxpayer id\": 1\n"
      "  Field # 4 \"Type of wager code (1-9)\": 1\n"
      "  Field # 5 \"Date won\": 1\n"
      "Control totals:\n"
      "  Field # 3 \"Gross winnings\": 2 values, total 100.00\n";

// Write stores bytes under a name in the temporary folder and returns the full path. Run replaces
// m_out and m_err with the latest run's streams and returns its exit code.
class CliVerifyAllTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = m_dir.File(name);
        test::WriteFileBytes(path, bytes);
        return path;
    }

    int Run(std::vector<std::string_view> args)
    {
        CliResult result = RunTool(std::move(args));
        m_out = std::move(result.out);
        m_err = std::move(result.err);
        return result.exitCode;
    }

    test::TempDir m_dir;
    std::string m_out, m_err;
};

TEST_F(CliVerifyAllTest, TextListsEveryBadValueThenTheSummary)
{
    const std::string path = Write("w2g.txt", BadW2g());
    EXPECT_EQ(Run({"verify", "--all", path}), kExitFailure);
    // The problem lines come first, then a blank line, then "Extract:" with the path as it was
    // given, then the summary.
    EXPECT_EQ(m_out,
        std::string(kBadW2gLines) + "\nExtract: " + path + "\n" + std::string(kBadW2gSummaryAfterPath));
    EXPECT_EQ(m_err, "");
    // Nothing is written beside the extract.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir.Path()), fs::directory_iterator()), 1);
}

TEST_F(CliVerifyAllTest, JsonHoldsTheSameListDecodedToUtf8)
{
    const std::string path = Write("w2g.txt", BadW2g());
    EXPECT_EQ(Run({"verify", "--format", "json", "--all", path}), kExitFailure);
    // Builds one JSON problem object in which kind and code carry the same text. Callers pass the
    // value already JSON-escaped, as the USD case does, and the message quotes it again with
    // escaped quotes.
    const auto problem = [](int record, int field, std::string_view label, int line, std::string_view value,
                             std::string_view kind, std::string_view message) {
        return "{\"record\": " + std::to_string(record) + ", \"field\": " + std::to_string(field)
            + ", \"label\": \"" + std::string(label) + "\", \"line\": " + std::to_string(line)
            + ", \"value\": \"" + std::string(value) + "\", \"kind\": \"" + std::string(kind)
            + "\", \"code\": \"" + std::string(kind)
            + "\", \"severity\": \"error\", \"message\": \"Destination field \\\"" + std::string(label)
            + "\\\" maps to an invalid " + std::string(message) + " \\\"" + std::string(value) + "\\\"\"}";
    };
    // The path goes through JsonEscapedPath. All six problems count as errors, and partial is
    // false because no --limit was given.
    EXPECT_EQ(m_out,
        "{\n  \"extract\": \"" + JsonEscapedPath(path)
            + "\",\n  \"form\": \"W-2G\",\n  \"valid\": false,\n  \"partial\": false,\n"
              "  \"stats\": {\"records\": 4, \"recordsWithProblems\": 2, \"problems\": 6, \"byKind\": "
              "{\"invalid-indicator\": 1, \"invalid-currency\": 2, \"invalid-tin\": 1, "
              "\"invalid-required-date\": 1, "
              "\"invalid-code\": 1}, \"bySeverity\": {\"error\": 6, \"warning\": 0, \"notice\": 0}, "
              "\"ignored\": 0, \"byField\": [{\"field\": 3, \"label\": \"Gross winnings\", \"count\": "
              "2}, "
              "{\"field\": 1, \"label\": \"Foreign address indicator\", \"count\": 1}, {\"field\": 2, "
              "\"label\": "
              "\"Taxpayer id\", \"count\": 1}, {\"field\": 4, \"label\": \"Type of wager code (1-9)\", "
              "\"count\": 1}, "
              "{\"field\": 5, \"label\": \"Date won\", \"count\": 1}]},\n"
              "  \"totals\": {\"fields\": [\n    {\"field\": 3, \"label\": \"Gross winnings\", \"values\": "
              "2, "
              "\"total\": \"100.00\", \"notSummed\": 0, \"firstNotSummed\": null}\n  ], \"clientField\": "
              "null, "
              "\"byClient\": []},\n  \"problems\": [\n    "
            + problem(2, 1, "Foreign address indicator", 9, " maybe ", "invalid-indicator", "indicator value")
            + ",\n    "
            + problem(2, 3, "Gross winnings", 11, "12 \\\"USD\\\", net", "invalid-currency", "currency value")
            + ",\n    " + problem(3, 2, "Taxpayer id", 15, "12-34567", "invalid-tin", "TIN") + ",\n    "
            + problem(3, 3, "Gross winnings", 16,
                "\xC2\xA3"
                "12",
                "invalid-currency", "currency value")
            + ",\n    " + problem(3, 4, "Type of wager code (1-9)", 17, "10", "invalid-code", "code")
            + ",\n    "
            + problem(3, 5, "Date won", 18, "02/30/2016", "invalid-required-date", "(required) date")
            + "\n  ]\n}\n");
}

TEST_F(CliVerifyAllTest, CsvHasAByteOrderMarkAndQuotesAsRfc4180Says)
{
    const std::string path = Write("w2g.txt", BadW2g());
    const std::string report = m_dir.File("report.csv");
    // With -o, the report goes only to the file and standard output stays empty.
    EXPECT_EQ(Run({"verify", "--all", "--format", "csv", "-o", report, path}), kExitFailure);
    EXPECT_EQ(m_out, "");
    // A UTF-8 byte-order mark and CR LF line ends. A field is quoted only when it holds a quote or
    // a comma, with inner quotes doubled: " maybe ", with its blanks, stays bare, while 12 "USD",
    // net is quoted.
    EXPECT_EQ(test::ReadFileBytes(report),
        "\xEF\xBB\xBFrecord,field,label,line,value,kind,message,severity,code\r\n"
        "2,1,Foreign address indicator,9, maybe ,invalid-indicator,\"Destination field \"\"Foreign address "
        "indicator\"\" maps to an invalid indicator value \"\" maybe \"\"\",error,invalid-indicator\r\n"
        "2,3,Gross winnings,11,\"12 \"\"USD\"\", net\",invalid-currency,\"Destination field \"\"Gross "
        "winnings\"\" "
        "maps to an invalid currency value \"\"12 \"\"USD\"\", net\"\"\",error,invalid-currency\r\n"
        "3,2,Taxpayer id,15,12-34567,invalid-tin,\"Destination field \"\"Taxpayer id\"\" maps to an invalid "
        "TIN "
        "\"\"12-34567\"\"\",error,invalid-tin\r\n"
        "3,3,Gross winnings,16,\xC2\xA3"
        "12,invalid-currency,\"Destination field \"\"Gross winnings\"\" maps to an "
        "invalid currency value \"\"\xC2\xA3"
        "12\"\"\",error,invalid-currency\r\n"
        "3,4,Type of wager code (1-9),17,10,invalid-code,\"Destination field \"\"Type of wager code "
        "(1-9)\"\" maps "
        "to an invalid code \"\"10\"\"\",error,invalid-code\r\n"
        "3,5,Date won,18,02/30/2016,invalid-required-date,\"Destination field \"\"Date won\"\" maps to an "
        "invalid "
        "(required) date \"\"02/30/2016\"\"\",error,invalid-required-date\r\n");
}

// The value kinds W-2G has no field for, each in a form that has.
TEST_F(CliVerifyAllTest, EveryOtherValueKindIsListed)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string lines;
    };
    // 1099-CAP turns down 100 as a delivery point, 5.5 as a whole number, and 2147483648, one past
    // the largest 32-bit signed int; it accepts 7, 07 and 1,000. W-2C turns down 216 as a year and
    // an SSN ending in a letter, but accepts 16 and nine bare digits. 1098 accepts 1.5 and turns
    // down " 12% ".
    const Case cases[] = {
        {"1099-CAP delivery point and whole number",
            test::MakeExtract("1099-CAP", {7, 16}, {{"100", "5.5"}, {"7", "1,000"}, {"07", "2147483648"}}),
            "Record # 1, Field # 1, line 4: error invalid-delivery-point: Destination field \"USPS Delivery "
            "Point\" maps to an invalid "
            "USPS "
            "Delivery Point \"100\"\n"
            "Record # 1, Field # 2, line 5: error invalid-whole-number: Destination field \"Number of shares "
            "exchanged\" maps to an "
            "invalid "
            "whole number value \"5.5\"\n"
            "Record # 3, Field # 2, line 9: error invalid-whole-number: Destination field \"Number of shares "
            "exchanged\" maps to an "
            "invalid "
            "whole number value \"2147483648\"\n"},
        {"W-2C year and SSN",
            test::MakeExtract("W-2C", {0, 18}, {{"216", "123-45-678A"}, {"16", "123456789"}}),
            "Record # 1, Field # 1, line 4: error invalid-required-year: Destination field \"Year "
            "corrected\" maps to an invalid "
            "(required) "
            "year \"216\"\n"
            "Record # 1, Field # 2, line 5: error invalid-ssn: Destination field \"Correct SSN\" maps to an "
            "invalid SSN "
            "\"123-45-678A\"\n"},
        {"1098 floating point", test::MakeExtract("1098", {17}, {{"1.5"}, {" 12% "}}),
            "Record # 2, Field # 1, line 5: error invalid-floating-point: Destination field \"Payer shares\" "
            "maps to an invalid floating "
            "point "
            "value \" 12% \"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Write("extract.txt", c.bytes);
        EXPECT_EQ(Run({"verify", "--all", path}), kExitFailure);
        // Only the problem lines are compared: everything up to and including the newline before
        // the blank line that opens the summary.
        EXPECT_EQ(m_out.substr(0, m_out.find("\n\nExtract: ") + 1), c.lines);
    }
}

TEST_F(CliVerifyAllTest, LimitKeepsTheFirstProblemsAndCountsThemAll)
{
    const std::string path = Write("w2g.txt", BadW2g());
    EXPECT_EQ(Run({"verify", "--all", "--limit", "2", path}), kExitFailure);
    // --limit 2 keeps record 2's two lines, the part of kBadW2gLines before "Record # 3". The
    // summary still counts all 6 and adds a "Partial report" line after Problems.
    EXPECT_EQ(m_out.substr(0, m_out.find("Problems by kind:")),
        std::string(kBadW2gLines.substr(0, kBadW2gLines.find("Record # 3"))) + "\nExtract: " + path
            + "\nForm: W-2G\nRecords read: 4\nRecords without a problem: 2\nRecords with a problem: 2\n"
              "Problems: 6\nPartial report: the first 2 of 6 problems are listed.\n");

    // With --limit 0, JSON lists no problems but is marked partial and keeps the count of 6.
    EXPECT_EQ(Run({"verify", "--all", "--limit", "0", "--format", "json", path}), kExitFailure);
    EXPECT_NE(m_out.find("\"partial\": true,"), std::string::npos);
    EXPECT_NE(m_out.find("\"problems\": 6,"), std::string::npos);
    EXPECT_TRUE(m_out.ends_with("\"problems\": []\n}\n"));

    EXPECT_EQ(Run({"verify", "--all", "--limit", "5", "--format", "csv", path}), kExitFailure);
    // CSV holds the header plus 5 rows, so 6 newlines; its partial notice goes to standard error
    // instead.
    EXPECT_EQ(std::count(m_out.begin(), m_out.end(), '\n'), 6);
    EXPECT_EQ(m_err, "tbdatamerge-cli: partial report: the first 5 of 6 problems are listed\n");
}

TEST_F(CliVerifyAllTest, ACleanExtractExitsZeroWithAnEmptyList)
{
    // Both Y and no pass as values of the W-2G indicator.
    const std::string path = Write("clean.txt", test::MakeExtract("W-2G", {7}, {{"Y"}, {"no"}}));
    EXPECT_EQ(Run({"verify", "--all", path}), kExitOk);
    // With no problems, the text summary stops after "Problems: 0", with no sections for kinds,
    // fields or totals.
    EXPECT_EQ(m_out,
        "Extract: " + path
            + "\nForm: W-2G\nRecords read: 2\nRecords without a problem: 2\nRecords with a problem: 0\n"
              "Problems: 0\n");
    EXPECT_EQ(Run({"verify", "--all", "--format", "csv", path}), kExitOk);
    EXPECT_EQ(m_out, "\xEF\xBB\xBFrecord,field,label,line,value,kind,message,severity,code\r\n");
    EXPECT_EQ(Run({"verify", "--all", "--format", "json", path}), kExitOk);
    EXPECT_NE(m_out.find("\"valid\": true,\n  \"partial\": false,"), std::string::npos);
    EXPECT_TRUE(m_out.ends_with(
        "\"byKind\": {}, \"bySeverity\": {\"error\": 0, \"warning\": 0, \"notice\": 0}, "
        "\"ignored\": 0, \"byField\": []},\n  \"totals\": {\"fields\": [], \"clientField\": null, "
        "\"byClient\": []},\n  \"problems\": []\n}\n"));
}

TEST_F(CliVerifyAllTest, AStructuralProblemIsTheOnlyOne)
{
    const std::string form = "FORM W-2G\r\n";
    // key is all that follows the FORM line in a W-2G extract that ticks field 7 and has no
    // records; keyLine keeps just its KEY line along with the CR LF.
    const std::string key = test::MakeExtract("W-2G", {7}, {}).substr(form.size());
    const std::string keyLine = key.substr(0, key.find("\r\n") + 2);
    struct Case {
        std::string bytes;
        std::string line;
        std::string kind;
        std::string message;
    };
    // Each structural fault yields a single problem with an empty record, field, label and value.
    // The line is given for FORM and KEY faults (1 and 2) and left empty from {BEGIN DATA} on.
    // Three different KEY faults share the kind key-checksum but have their own messages.
    const Case cases[] = {
        {"", "1", "form-not-found", "FORM segment not found."},
        {"FORM W-2X\r\n", "1", "form-not-found", "FORM W-2X not found."},
        {form, "2", "key-not-found", "KEY segment not found."},
        {form + "KEY 12\r\n", "2", "key-checksum", "Bad KEY segment."},
        {form + "KEY 0031111\r\n", "2", "key-checksum", "KEY segment checksum error."},
        {form + "KEY 003111\r\n", "2", "key-checksum", "W-2G (2016) checksum error in KEY segment."},
        {form + keyLine + "x\r\n", "", "begin-not-found", "{BEGIN DATA} not found."},
        {form + keyLine + "{BEGIN DATA}\r\nmaybe\r\n", "", "end-not-found", "{END DATA} not found."},
        {form + keyLine + "{END DATA}\r\n{BEGIN DATA}\r\n", "", "end-not-found",
            "{END DATA} precedes {BEGIN DATA}."},
        {form + keyLine.substr(0, 7) + std::string(keyLine.size() - 9, '0')
                + "\r\n{BEGIN DATA}\r\n{END DATA}\r\n",
            "", "no-fields-selected", "No fields selected?"},
        {test::MakeExtract("W-2G", {7, 10}, {{"Y", "12-3456789", "maybe"}}), "", "field-allocation",
            "Field allocation error. Total fields required per record = 2 is not an integral factor of Total "
            "fields recorded in this extract = 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::string path = Write("extract.txt", c.bytes);
        EXPECT_EQ(Run({"verify", "--all", "--format", "csv", path}), kExitFailure);
        EXPECT_EQ(m_out,
            "\xEF\xBB\xBFrecord,field,label,line,value,kind,message,severity,code\r\n,,," + c.line + ",,"
                + c.kind + "," + c.message + ",error," + c.kind + "\r\n");
    }

    // A path is kept as the system names it (UTF-8), not decoded as the extract's texts are.
    const std::string missing = m_dir.File("missing-\xC3\xA9.txt");
    EXPECT_EQ(Run({"verify", "--all", missing}), kExitFailure);
    // A file that cannot be opened still gets a report: the cannot-open problem, then a summary
    // with no Form line and zero records.
    EXPECT_EQ(m_out,
        "error cannot-open: Cannot open file \"" + missing + "\". " + FileFailureText(FileFailure::NoSuchFile)
            + "\n\nExtract: " + missing
            + "\nRecords read: 0\nRecords without a problem: 0\nRecords with a problem: 0\nProblems: 1\n"
              "Problems by kind:\n  cannot-open: 1\n");
}

// A report named as the extract, or as a link to it, would replace the extract: refused before
// the check, whatever the name.
TEST_F(CliVerifyAllTest, AReportOverItsOwnExtractIsRefused)
{
    const std::string extract = Write("w2g.txt", BadW2g());
    const std::string refusal
        = "The report cannot be written over the extract it is made from.\n\nEXTRACT = " + extract + ".\n";
    // The plain name is always tried; a symbolic or hard link is added only when the system lets
    // MakeLink create it.
    std::vector<std::string> reports = {extract};
    for (const test::LinkKind kind : {test::LinkKind::Symbolic, test::LinkKind::Hard}) {
        const std::string link = m_dir.File(std::string(test::LinkKindName(kind)) + ".txt");
        if (test::MakeLink(kind, extract, link))
            reports.push_back(link);
    }
    for (const std::string& report : reports) {
        SCOPED_TRACE(report);
        EXPECT_EQ(Run({"verify", "--all", "--format", "json", "-o", report, extract}), kExitFailure);
        EXPECT_EQ(m_out, "");
        EXPECT_EQ(m_err, refusal);
        // After each refusal the extract must still hold its bytes unchanged.
        EXPECT_EQ(test::ReadFileBytes(extract), BadW2g());
    }
}

TEST_F(CliVerifyAllTest, LimitZeroListsNoStructuralProblemAndCountsIt)
{
    // "FORM W-2X" alone fails the first check, so form-not-found is the only problem; --limit 0
    // keeps it out of the list but not out of the counts.
    const std::string path = Write("no-end.txt", "FORM W-2X\r\n");
    EXPECT_EQ(Run({"verify", "--all", "--limit", "0", "--format", "json", path}), kExitFailure);
    EXPECT_NE(m_out.find("\"partial\": true,"), std::string::npos);
    EXPECT_NE(m_out.find("\"problems\": 1,"), std::string::npos);
    EXPECT_NE(m_out.find("\"byKind\": {\"form-not-found\": 1}"), std::string::npos);
    EXPECT_TRUE(m_out.ends_with("\"problems\": []\n}\n"));

    EXPECT_EQ(Run({"verify", "--all", "--limit", "0", "--format", "csv", path}), kExitFailure);
    EXPECT_EQ(m_out, "\xEF\xBB\xBFrecord,field,label,line,value,kind,message,severity,code\r\n");
}

TEST_F(CliVerifyAllTest, MisuseIsAUsageError)
{
    const std::string path = Write("w2g.txt", BadW2g());
    const std::string usage = RunTool({"--help"}).out;
    struct Case {
        std::vector<std::string_view> args;
        std::string err;
    };
    // Options may stand before or after the extract. A second extract, an unknown format, a
    // negative or non-numeric limit, a --limit at the end and an unknown option each get their own
    // message. Without --all, the report options fall back to the usage text.
    const Case cases[] = {
        {{"verify", "--all"}, "tbdatamerge-cli: verify --all needs an extract\n"},
        {{"verify", "--all", path, path}, "tbdatamerge-cli: unexpected argument \"" + path + "\"\n"},
        {{"verify", "--all", "--format", "xml", path},
            "tbdatamerge-cli: unknown report format \"xml\" (text, json or csv)\n"},
        {{"verify", "--all", "--limit", "-1", path},
            "tbdatamerge-cli: --limit needs a whole number of 0 or more, not \"-1\"\n"},
        {{"verify", "--all", "--limit", "1x", path},
            "tbdatamerge-cli: --limit needs a whole number of 0 or more, not \"1x\"\n"},
        {{"verify", "--all", path, "--limit"}, "tbdatamerge-cli: --limit needs a value\n"},
        {{"verify", "--all", "-x", path}, "tbdatamerge-cli: unexpected argument \"-x\"\n"},
        // Without --all, verify takes its one extract as before.
        {{"verify", "--format", "csv", path}, usage},
        {{"verify", path, "-o", "report.txt"}, usage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(Run(c.args), kExitUsage);
        EXPECT_EQ(m_out, "");
        EXPECT_EQ(m_err, c.err);
    }
    const std::string missingFolder = m_dir.File("no/such/report.txt");
    // A report path through a missing folder is a failure, not a usage error, and gives the same
    // text as template -o does.
    EXPECT_EQ(Run({"verify", "--all", "-o", missingFolder, path}), kExitFailure);
    EXPECT_EQ(m_err,
        ErrorBoxText(
            "Cannot create file \"" + missingFolder + "\". " + FileFailureText(FileFailure::NoSuchFolder))
            + "\n");
}

} // namespace
} // namespace tbdm::cli

namespace tbdm::cli {
namespace {

// 1099-MISC ticking the state (5), the ZIP code (6), the foreign address indicator (8), the
// TIN type (10), the taxpayer id (11) and the rents (18); one warning in each record but the
// first, and record 5 abroad.
std::string WarnedMisc()
{
    // Record 1 is clean; record 2 has a dotted state; record 3 supplies a TIN type that the TIN's
    // dashes replace; record 4 has an EIN with an unassigned prefix and a negative rent. Record 5,
    // with the foreign indicator set, raises nothing for Bavaria or D-80331.
    return test::MakeExtract("1099-MISC", {5, 6, 8, 10, 11, 18},
        {{"NY", "12345", "", "", "123-45-6781", "700.00"}, {"N.Y.", "12345", "", "", "123-45-6782", "700.00"},
            {"NY", "12345", "", "EIN", "123-45-6783", "700.00"},
            {"NY", "12345", "", "", "07-1234567", "-700.00"},
            {"Bavaria", "D-80331", "X", "", "123-45-6785", "700.00"}});
}

using CliVerifyAllFindingsTest = VerifyAllOfOneExtract;

TEST_F(CliVerifyAllFindingsTest, WarningsAreListedWithTheirCodesAndCountedBySeverity)
{
    test::WriteFileBytes(m_path, WarnedMisc());
    const CliResult result = Run({});
    // Warnings alone leave the exit code at kExitOk.
    EXPECT_EQ(result.exitCode, kExitOk);
    // The summary breaks Problems down by severity. The total 3500.00 is five rents of 700.00,
    // with record 4's -700.00 counted once its minus is dropped.
    EXPECT_EQ(result.out,
        "Record # 2, Field # 1, line 10: warning state-code: Destination field \"State\" holds \"N.Y.\": A "
        "state "
        "that is not a USPS two-letter code.\n"
        "Record # 3, Field # 4, line 19: warning tin-type-replaced: Destination field \"TIN Type\" holds "
        "\"EIN\": A TIN type supplied is replaced by the TIN's dashes.\n"
        "Record # 4, Field # 5, line 26: warning ein-prefix: Destination field \"Taxpayer id\" holds "
        "\"07-1234567\": An EIN with a prefix the IRS does not assign.\n"
        "Record # 4, Field # 6, line 27: warning minus-dropped: Destination field \"Rents\" holds "
        "\"-700.00\": "
        "A minus sign dropped from an amount that cannot be negative.\n"
        "\nExtract: "
            + m_path
            + "\nForm: 1099-MISC\nRecords read: 5\nRecords without a problem: 2\nRecords with a problem: 3\n"
              "Problems: 4\n  errors: 0\n  warnings: 4\n  notices: 0\n"
              "Problems by kind:\n  minus-dropped: 1\n  tin-type-replaced: 1\n  ein-prefix: 1\n  state-code: "
              "1\n"
              "Fields with most problems:\n  Field # 1 \"State\": 1\n  Field # 4 \"TIN Type\": 1\n"
              "  Field # 5 \"Taxpayer id\": 1\n  Field # 6 \"Rents\": 1\n"
              "Control totals:\n  Field # 6 \"Rents\": 5 values, total 3500.00\n");
}

TEST_F(CliVerifyAllFindingsTest, CsvAndJsonGiveEachFindingItsSeverity)
{
    test::WriteFileBytes(m_path, WarnedMisc());
    const CliResult csv = Run({"--format", "csv"});
    EXPECT_EQ(csv.exitCode, kExitOk);
    // Each CSV row carries its severity in the column before the code.
    EXPECT_NE(csv.out.find(
                  "\r\n2,1,State,10,N.Y.,state-code,\"Destination field \"\"State\"\" holds \"\"N.Y.\"\": A "
                  "state that is not a USPS two-letter code.\",warning,state-code\r\n"),
        std::string::npos)
        << csv.out;
    const CliResult json = Run({"--format", "json"});
    // JSON stays valid: true, since none of the findings is an error.
    EXPECT_NE(json.out.find("\"valid\": true,"), std::string::npos);
    EXPECT_NE(json.out.find("\"kind\": \"ein-prefix\", \"code\": \"ein-prefix\", \"severity\": \"warning\""),
        std::string::npos);
}

TEST_F(CliVerifyAllFindingsTest, FailOnIgnoreAndLimitCountEverySeverity)
{
    test::WriteFileBytes(m_path, WarnedMisc());
    EXPECT_EQ(Run({"--fail-on", "warning"}).exitCode, kExitFailure);
    // --fail-on notice also fails a run that has only warnings, so the threshold takes in every
    // severity above the one it names.
    EXPECT_EQ(Run({"--fail-on", "notice"}).exitCode, kExitFailure);
    // Past the limit the warnings still count, and still fail the run.
    const CliResult limited = Run({"--limit", "1", "--fail-on", "warning", "--format", "json"});
    EXPECT_EQ(limited.exitCode, kExitFailure);
    EXPECT_NE(
        limited.out.find("\"bySeverity\": {\"error\": 0, \"warning\": 4, \"notice\": 0}"), std::string::npos);
    EXPECT_NE(limited.out.find("\"partial\": true"), std::string::npos);

    // --ignore may be repeated and takes comma-separated codes. With three of the four codes
    // ignored, one warning is left to fail the run, and "Ignored: 3" follows the severity counts.
    const CliResult ignored
        = Run({"--ignore", "state-code,ein-prefix", "--ignore", "minus-dropped", "--fail-on", "warning"});
    EXPECT_EQ(ignored.exitCode, kExitFailure);
    EXPECT_NE(ignored.out.find("Problems: 1\n  errors: 0\n  warnings: 1\n  notices: 0\nIgnored: 3\n"),
        std::string::npos)
        << ignored.out;
    // With all four codes ignored, nothing is left to fail on.
    EXPECT_EQ(
        Run({"--ignore", "state-code,ein-prefix,minus-dropped,tin-type-replaced", "--fail-on", "warning"})
            .exitCode,
        kExitOk);

    // --fail-on refuses error, a trailing comma in --ignore makes an empty, unknown code, and
    // error kinds such as invalid-currency cannot be ignored.
    const std::pair<std::vector<std::string_view>, std::string> misuse[] = {
        {{"--fail-on", "error"}, "--fail-on takes warning or notice, not \"error\""},
        {{"--ignore", "no-such-code"},
            "unknown problem code \"no-such-code\" (tbdatamerge-cli explain --all lists them)"},
        {{"--ignore", "state-code,"}, "unknown problem code \"\" (tbdatamerge-cli explain --all lists them)"},
        {{"--ignore", "invalid-currency"},
            "--ignore takes warnings and notices; \"invalid-currency\" is an error"},
    };
    for (const auto& [args, reason] : misuse) {
        const CliResult result = Run(args);
        EXPECT_EQ(result.exitCode, kExitUsage);
        EXPECT_EQ(result.err, "tbdatamerge-cli: " + reason + "\n");
    }
}

// The warnings belong to the full report only: plain verify and convert see a clean extract.
TEST_F(CliVerifyAllFindingsTest, PlainVerifyStaysSilent)
{
    test::WriteFileBytes(m_path, WarnedMisc());
    const CliResult plain = RunTool({"verify", m_path});
    EXPECT_EQ(plain.exitCode, kExitOk);
    EXPECT_EQ(plain.out.find("warning"), std::string::npos);
}

// W-2 ticking Social security wages (21) and tax (22), Medicare wages (23) and tax (24) and the
// Not subject to FICA indicator (58): a warning just past the 2016 wage base and a notice for a
// tax off its rate, in each format; with the indicator set, neither.
TEST_F(CliVerifyAllFindingsTest, W2FiguresPastTheWageBaseInEveryFormat)
{
    // Record 1 sits at the base of 118500.00 with taxes at the rates, 7347.00 and 1718.25. Record
    // 2 is one cent over, with a Medicare tax of 1716.00 that is not 1.45% of the wages, while its
    // 7347.00 passes. Record 3 repeats record 2 with the indicator set and raises nothing.
    test::WriteFileBytes(m_path,
        test::MakeExtract("W-2", {21, 22, 23, 24, 58},
            {{"118500.00", "7347.00", "118500.00", "1718.25", ""},
                {"118500.01", "7347.00", "118500.01", "1716.00", ""},
                {"118500.01", "7347.00", "118500.01", "1716.00", "X"}}));
    const CliResult text = Run({});
    EXPECT_EQ(text.exitCode, kExitOk);
    // Only the problem lines are compared: the text before the first blank line.
    EXPECT_EQ(text.out.substr(0, text.out.find("\n\n")),
        "Record # 2, Field # 1, line 9: warning ss-wages-above-base: Destination field \"Social security "
        "wages\" holds \"118500.01\": Social security wages and tips above the 2016 wage base.\n"
        "Record # 2, Field # 4, line 12: notice medicare-tax-rate: Destination field \"Medicare tax\" holds "
        "\"1716.00\": Medicare tax that is not 1.45% of the wages.");
    const CliResult csv = Run({"--format", "csv"});
    EXPECT_NE(csv.out.find("2,1,Social security wages,9,118500.01,ss-wages-above-base,"), std::string::npos);
    EXPECT_NE(csv.out.find(",notice,medicare-tax-rate\r\n"), std::string::npos) << csv.out;
    const CliResult json = Run({"--format", "json"});
    EXPECT_NE(
        json.out.find("\"bySeverity\": {\"error\": 0, \"warning\": 1, \"notice\": 1}"), std::string::npos);
    EXPECT_NE(
        json.out.find("\"code\": \"ss-wages-above-base\", \"severity\": \"warning\""), std::string::npos);
    // The one warning is enough to fail the run once --fail-on warning is given.
    EXPECT_EQ(Run({"--fail-on", "warning"}).exitCode, kExitFailure);
}

} // namespace
} // namespace tbdm::cli
