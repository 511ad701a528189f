/*
 * Checks the text of control totals, where the overall lines stay whole and the lines by client
 * stop at a limit with a count of those left out, and checks the problems window's summary, which
 * uses that limit.
 */
#include "app/report/ControlTotalsText.h"
#include "app/report/ProblemsTable.h"

#include <gtest/gtest.h>

namespace tbdm::app {
namespace {

// The units go to Add, and the expected texts show them as ten-thousandths: 1'234'500 prints as
// 123.45 and -5 as -0.0005.
AmountTotal Sum(std::uint64_t values, std::int64_t units)
{
    AmountTotal sum;
    sum.values = values;
    sum.total.Add(units);
    return sum;
}

// Two amount fields of three clients: six lines by client.
ControlTotals ThreeClients()
{
    ControlTotals totals;
    totals.fields = {{4, "Rents", false, Sum(3, 1'234'500), 0, std::nullopt},
        {5, "Royalties", true, Sum(3, -5), 0, std::nullopt}};
    totals.clientField = 1;
    for (const char* client : {"A", "B", "C"})
        totals.byClient.push_back({client, {Sum(1, 411'500), Sum(1, -5)}});
    return totals;
}

constexpr std::string_view kOverall = "Control totals:\n"
                                      "  Field # 4 \"Rents\": 3 values, total 123.45\n"
                                      "  Field # 5 \"Royalties\": 3 values, total -0.0005\n"
                                      "Control totals by Client ID (Field # 1):\n"
                                      "  \"A\", Field # 4 \"Rents\": 1 value, total 41.15\n"
                                      "  \"A\", Field # 5 \"Royalties\": 1 value, total -0.0005\n";

// The window's summary keeps the overall totals whole and cuts the lines by client short, saying
// how many are left out; a report as many as there are.
TEST(ControlTotalsText, LinesByClientStopAtTheLimitAndSaySo)
{
    const ControlTotals totals = ThreeClients();
    // With a limit of 2, only client A's two lines show, and the other 4 of the 6 are counted.
    EXPECT_EQ(ControlTotalsText(totals, 2),
        std::string(kOverall)
            + "  ... 4 more; the full report of tbdatamerge-cli verify --all lists them all.\n");
    const std::string all = ControlTotalsText(totals);
    EXPECT_TRUE(all.starts_with(kOverall));
    EXPECT_TRUE(all.ends_with("  \"C\", Field # 5 \"Royalties\": 1 value, total -0.0005\n")) << all;
    // A limit equal to the line count cuts nothing and matches the call with no limit.
    EXPECT_EQ(ControlTotalsText(totals, 6), all);
    EXPECT_EQ(ControlTotalsText(ControlTotals{}), "");
}

TEST(ControlTotalsText, TheProblemsWindowShowsTheFirstClientLines)
{
    ProblemReport report;
    report.totals = ThreeClients();
    for (int i = 0; i < 30; ++i)
        report.totals.byClient.push_back({"Z" + std::to_string(i), {Sum(1, 1), Sum(1, 1)}});
    const ProblemsTable table(report);
    EXPECT_NE(table.SummaryText().find(kOverall), std::string::npos);
    // 33 clients with two fields each make 66 lines, so 46 left out means the window shows 20.
    EXPECT_NE(table.SummaryText().find("\n  ... 46 more;"), std::string::npos) << table.SummaryText();
    // The 20 shown lines end with client Z6, so Z10 must be absent.
    EXPECT_EQ(table.SummaryText().find("\"Z10\""), std::string::npos);
}

} // namespace
} // namespace tbdm::app
