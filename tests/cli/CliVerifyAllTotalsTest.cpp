/*
 * Checks the control totals that verify --all gives for each amount field and for each client: at
 * the end of the text summary, as exact strings in JSON, and in a separate CSV file named by
 * --totals, which may not be the extract itself. Every test writes the same 1099-B extract to
 * m_path, and the fixture's Run puts "verify --all" before the given options and the path after
 * them.
 */
#include "VerifyAllOfOneExtract.h"
#include "support/MakeExtract.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace tbdm::cli {
namespace {

// 1099-B ticking Proceeds ("C", 22), Cost or other basis ("c", 23) and the Client ID (47): a
// negative amount, a minus the output drops, an amount in scientific notation left out of the
// totals, one rejected, and a fourth decimal.
std::string Brokerage()
{
    // Each inner list is one record, with values in the order of the ticked fields, so the Client
    // ID comes third; " A, Inc. " carries spaces, which the outputs below trim, and a comma, which
    // CSV quotes.
    return test::MakeExtract("1099-B", {22, 23, 47},
        {{"100.00", "50.00", "Zed"}, {"-20.25", "-10", " A, Inc. "}, {"1E-3", "0.0001", "Zed"},
            {"x", "5", " A, Inc. "}});
}

using CliVerifyAllTotalsTest = VerifyAllOfOneExtract;

TEST_F(CliVerifyAllTotalsTest, TheTextSummaryEndsWithTheTotals)
{
    test::WriteFileBytes(m_path, Brokerage());
    // Though the run ends in failure, the summary still closes with the totals.
    const CliResult result = Run({});
    EXPECT_EQ(result.exitCode, kExitFailure);
    // Proceeds sums 100.00 and -20.25 to 79.75, counts "1E-3" apart as not summed and leaves "x"
    // out of both. Cost sums 50.00, 10 (the minus of "-10" dropped), 0.0001 and 5 to 65.0001. For
    // "A, Inc.", 10 + 5 shows as 15.0000, at the four places of the field's total. "A, Inc." comes
    // before "Zed" even though Zed appears first in the extract.
    EXPECT_TRUE(
        result.out.ends_with("Control totals:\n"
                             "  Field # 1 \"Proceeds\": 2 values, total 79.75\n"
                             "    1 value not summed, not a plain decimal; the first: record # 3, "
                             "line 10, \"1E-3\"\n"
                             "  Field # 2 \"Cost or other basis\": 4 values, total 65.0001\n"
                             "Control totals by Client ID (Field # 3):\n"
                             "  \"A, Inc.\", Field # 1 \"Proceeds\": 1 value, total -20.25\n"
                             "  \"A, Inc.\", Field # 2 \"Cost or other basis\": 2 values, total 15.0000\n"
                             "  \"Zed\", Field # 1 \"Proceeds\": 1 value, total 100.00\n"
                             "  \"Zed\", Field # 2 \"Cost or other basis\": 2 values, total 50.0001\n"))
        << result.out;
}

TEST_F(CliVerifyAllTotalsTest, JsonHoldsTheTotalsAsExactStrings)
{
    test::WriteFileBytes(m_path, Brokerage());
    const CliResult result = Run({"--format", "json"});
    // JSON keeps each total as a string, so "65.0001" and "15.0000" keep their places. A field
    // with nothing left out has notSummed 0 and firstNotSummed null, and clientField 3 is the
    // Client ID's place among the ticked fields.
    EXPECT_NE(
        result.out.find(
            "  \"totals\": {\"fields\": [\n"
            "    {\"field\": 1, \"label\": \"Proceeds\", \"values\": 2, \"total\": \"79.75\", \"notSummed\": "
            "1, "
            "\"firstNotSummed\": {\"record\": 3, \"line\": 10, \"value\": \"1E-3\"}},\n"
            "    {\"field\": 2, \"label\": \"Cost or other basis\", \"values\": 4, \"total\": \"65.0001\", "
            "\"notSummed\": 0, \"firstNotSummed\": null}\n"
            "  ], \"clientField\": 3, \"byClient\": [\n"
            "    {\"clientId\": \"A, Inc.\", \"fields\": [{\"field\": 1, \"values\": 1, \"total\": "
            "\"-20.25\"}, "
            "{\"field\": 2, \"values\": 2, \"total\": \"15.0000\"}]},\n"
            "    {\"clientId\": \"Zed\", \"fields\": [{\"field\": 1, \"values\": 1, \"total\": \"100.00\"}, "
            "{\"field\": 2, \"values\": 2, \"total\": \"50.0001\"}]}\n"
            "  ]},\n"),
        std::string::npos)
        << result.out;
}

// The CSV report stays one table of problems; --totals writes the totals as a table of their
// own, whatever the report's format, quoted as the report is.
TEST_F(CliVerifyAllTotalsTest, TotalsGoToACsvFileOfTheirOwn)
{
    test::WriteFileBytes(m_path, Brokerage());
    const std::string totals = m_dir.File("totals.csv");
    const std::string report = m_dir.File("report.csv");
    EXPECT_EQ(Run({"--format", "csv", "-o", report, "--totals", totals}).exitCode, kExitFailure);
    // A totals row would put a quoted "Proceeds" label in the report, so its absence shows the
    // report holds problems only.
    EXPECT_EQ(test::ReadFileBytes(report).find("Proceeds\","), std::string::npos);
    // The file opens with a UTF-8 byte order mark and ends each row with CRLF. Client rows leave
    // the not-summed columns empty, and "A, Inc." is quoted for its comma while Zed is not.
    EXPECT_EQ(test::ReadFileBytes(totals),
        "\xEF\xBB\xBFscope,client,field,label,values,total,not summed,first not summed record,"
        "first not summed line,first not summed value\r\n"
        "all,,1,Proceeds,2,79.75,1,3,10,1E-3\r\n"
        "all,,2,Cost or other basis,4,65.0001,0,,,\r\n"
        "client,\"A, Inc.\",1,Proceeds,1,-20.25,,,,\r\n"
        "client,\"A, Inc.\",2,Cost or other basis,2,15.0000,,,,\r\n"
        "client,Zed,1,Proceeds,1,100.00,,,,\r\n"
        "client,Zed,2,Cost or other basis,2,50.0001,,,,\r\n");
}

TEST_F(CliVerifyAllTotalsTest, TotalsOverTheExtractAreRefused)
{
    test::WriteFileBytes(m_path, Brokerage());
    // Naming the extract as the totals file is refused before anything is written: stdout stays
    // empty, the error names the path, and the extract keeps its bytes.
    const CliResult result = Run({"--totals", m_path});
    EXPECT_EQ(result.exitCode, kExitFailure);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
        "The report cannot be written over the extract it is made from.\n\nEXTRACT = " + m_path + ".\n");
    EXPECT_EQ(test::ReadFileBytes(m_path), Brokerage());
}

} // namespace
} // namespace tbdm::cli
