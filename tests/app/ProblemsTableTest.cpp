/*
 * Tests ProblemsTable, the sortable and filterable view over a ProblemReport, together with
 * copying rows as tab-separated text, saving as CSV and the save dialog. RealReport runs the real
 * whole-extract check with a fixed clock on a W-2G extract written to disk, which gives four
 * problems. GradedReport builds a report by hand with one finding of each severity and counts that
 * include one more finding than it lists. Column joins one column's cells with semicolons, so a
 * whole display order is checked in one string. Sort and ShowSeverity change only what the table
 * shows: the saved CSV and the filter captions follow the report itself.
 */
#include "app/report/ProblemsTable.h"
#include "app/report/FindingTexts.h"
#include "app/report/ReportFormats.h"
#include "app/report/SaveReportAsCsv.h"
#include "core/extract/ConversionRun.h"
#include "core/io/SystemErrors.h"
#include "core/messages/UserError.h"
#include "support/FixedClock.h"
#include "support/MakeExtract.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tbdm::app {
namespace {

// W-2G with the indicator and the wager code ticked: records 2, 9 and 10 have bad values,
// record 10 two of them, one with a tab inside.
ProblemReport RealReport(const tbdm::test::TempDir& dir)
{
    // Ten good records; indexes 1, 8 and 9 are records 2, 9 and 10.
    std::vector<std::vector<std::string>> records(10, {"Y", "1"});
    records[1] = {"maybe", "1"};
    records[8] = {"Y", "0"};
    // The tab inside the value shows as "a b" in the copied text below, so it cannot break the
    // tab-separated columns.
    records[9] = {"a\tb", "10"};
    const std::string path = dir.File("w2g.txt");
    tbdm::test::WriteFileBytes(path, tbdm::test::MakeExtract("W-2G", {7, 15}, records));
    FixedClock clock(2016);
    ConversionObserver quiet;
    return CheckWholeExtract(path, quiet, {RegionalSettings{}, clock}, 100);
}

// Collects one column's cells in the order the table shows them, each followed by ";".
std::string Column(const ProblemsTable& table, ProblemColumn column)
{
    std::string cells;
    for (std::size_t row = 0; row < table.RowCount(); ++row)
        cells += table.Cell(row, column) + ";";
    return cells;
}

TEST(ProblemsTable, SortsByAnyColumnNumbersAsNumbersAndTiesInFileOrder)
{
    tbdm::test::TempDir dir;
    ProblemsTable table(RealReport(dir));
    ASSERT_EQ(table.RowCount(), 4u);
    EXPECT_EQ(Column(table, ProblemColumn::Line), "6;21;22;23;");
    struct Case {
        ProblemColumn column;
        SortOrder order;
        const char* lines;
    };
    const Case cases[] = {
        {ProblemColumn::Record, SortOrder::Descending, "22;23;21;6;"},
        {ProblemColumn::Record, SortOrder::Ascending, "6;21;22;23;"},
        {ProblemColumn::Field, SortOrder::Ascending, "6;22;21;23;"},
        {ProblemColumn::Label, SortOrder::Descending, "21;23;6;22;"},
        {ProblemColumn::Line, SortOrder::Descending, "23;22;21;6;"},
        {ProblemColumn::Value, SortOrder::Ascending, "21;23;22;6;"},
        {ProblemColumn::Message, SortOrder::Ascending, "22;6;21;23;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ProblemColumnTitle(c.column)));
        // Each case sorts the table the previous case left behind, and ties still come out in file
        // order.
        table.Sort(c.column, c.order);
        EXPECT_EQ(Column(table, ProblemColumn::Line), c.lines);
    }
}

TEST(ProblemsTable, CopiesRowsAsTabSeparatedLinesAndSavesTheWholeReport)
{
    tbdm::test::TempDir dir;
    const ProblemReport report = RealReport(dir);
    ProblemsTable table(report);
    table.Sort(ProblemColumn::Line, SortOrder::Descending);
    const std::size_t rows[] = {0, 1};
    EXPECT_EQ(table.RowsAsText(rows),
        "Severity\tCode\tRecord\tField\tLabel\tLine\tValue\tMessage\n"
        "error\tinvalid-code\t10\t2\tType of wager code (1-9)\t23\t10\tDestination field \"Type of wager "
        "code (1-9)\" maps to an "
        "invalid code \"10\"\n"
        "error\tinvalid-indicator\t10\t1\tForeign address indicator\t22\ta b\tDestination field \"Foreign "
        "address indicator\" maps to "
        "an "
        "invalid indicator value \"a b\"\n");

    // The name is the extract's stem, "w2g", followed by "-problems.csv".
    EXPECT_EQ(table.SuggestedCsvName(), "w2g-problems.csv");
    const std::string csv = dir.File("problems.csv");
    table.SaveCsv(csv);
    // File order, whatever order the table shows.
    EXPECT_EQ(tbdm::test::ReadFileBytes(csv), ReportAsCsv(report));

    // The folder "no" does not exist, so creating the file fails with a UserError that names the
    // file and gives the missing-folder text.
    const std::string bad = dir.File("no/such/problems.csv");
    try {
        table.SaveCsv(bad);
        ADD_FAILURE() << "saved into a missing folder";
    } catch (const UserError& error) {
        EXPECT_EQ(std::string(error.what()),
            "Cannot create file \"" + bad + "\". " + FileFailureText(FileFailure::NoSuchFolder));
    }
}

TEST(ProblemsTable, SaveAsCsvOffersTheExtractsNameAndWritesNothingWhenCancelled)
{
    tbdm::test::TempDir dir;
    const ProblemsTable table(RealReport(dir));
    app::test::ScriptedUserInterface ui;
    const std::string csv = dir.File("chosen.csv");
    // The first save dialog is answered with no path, as a cancel, and the second with the chosen
    // file.
    ui.fileAnswers = {std::nullopt, csv};
    app::SaveReportAsCsv(ui, table);
    // The cancelled save wrote nothing.
    EXPECT_FALSE(std::filesystem::exists(csv));
    app::SaveReportAsCsv(ui, table);
    ASSERT_EQ(ui.saveDialogs.size(), 2u);
    EXPECT_EQ(ui.saveDialogs[1].title.Bytes(), "Save Problems as CSV");
    EXPECT_EQ(
        ui.saveDialogs[1].fileName.Parts(), (std::vector<TextPart>{{Encoding::Utf8, "w2g-problems.csv"}}));
    EXPECT_EQ(ui.saveDialogs[1].filter, "CSV files (*.csv)|*.csv|All files (*.*)|*.*");
    EXPECT_EQ(ui.saveDialogs[1].defaultExtension, "CSV");
    EXPECT_TRUE(ui.saveDialogs[1].overwritePrompt);
    // The file holds the report the table was built from, in its CSV form.
    EXPECT_EQ(tbdm::test::ReadFileBytes(csv), ReportAsCsv(table.Report()));
}

// A notice, an error and a warning in file order; one more warning past the limit.
ProblemReport GradedReport()
{
    ProblemReport report;
    report.extractPath = "graded.txt";
    report.records = 3;
    report.problems = {{1, 4, "Rents", 7, "12", ProblemKind::BelowFilingThreshold, Text("below 600")},
        {2, 1, "Payer's TIN", 9, "x", ProblemKind::InvalidTin, Text("bad TIN")},
        {3, 2, "State", 14, "Ohio", ProblemKind::StateCode, Text("not a state code")}};
    // The four problems include one not in the list. bySeverity is {1, 2, 1}, and the captions
    // below read Errors 1, Warnings 2 and Notices 1.
    report.problemCount = 4;
    report.bySeverity = {1, 2, 1};
    return report;
}

TEST(ProblemsTable, FiltersBySeverityKeepingTheOrderAndTheWholeReportsCounts)
{
    ProblemsTable table(GradedReport());
    // With no sort the rows are in file order: notice, error, warning.
    EXPECT_EQ(Column(table, ProblemColumn::Severity), "notice;error;warning;");
    EXPECT_EQ(Column(table, ProblemColumn::Code),
        std::string(CatalogueEntry(ProblemKind::BelowFilingThreshold).code) + ";"
            + std::string(CatalogueEntry(ProblemKind::InvalidTin).code) + ";"
            + std::string(CatalogueEntry(ProblemKind::StateCode).code) + ";");
    table.Sort(ProblemColumn::Severity, SortOrder::Ascending);
    EXPECT_EQ(Column(table, ProblemColumn::Line), "9;14;7;");

    table.ShowSeverity(Severity::Warning, false);
    EXPECT_FALSE(table.ShowsSeverity(Severity::Warning));
    EXPECT_EQ(Column(table, ProblemColumn::Line), "9;7;");
    EXPECT_EQ(table.RowSeverity(1), Severity::Notice);
    EXPECT_EQ(
        table.Explanation(1), FindingExplanationText(CatalogueEntry(ProblemKind::BelowFilingThreshold)));

    // A sort while a severity is hidden still sorts the hidden rows, which come back in place.
    table.Sort(ProblemColumn::Line, SortOrder::Descending);
    table.ShowSeverity(Severity::Error, false);
    table.ShowSeverity(Severity::Warning, true);
    EXPECT_EQ(Column(table, ProblemColumn::Line), "14;7;");
    table.ShowSeverity(Severity::Error, true);
    EXPECT_EQ(Column(table, ProblemColumn::Line), "14;9;7;");

    // The captions count the whole report, the finding past the limit too.
    EXPECT_EQ(table.FilterCaption(Severity::Error), "&Errors (1)");
    EXPECT_EQ(table.FilterCaption(Severity::Warning), "&Warnings (2)");
    EXPECT_EQ(table.FilterCaption(Severity::Notice), "&Notices (1)");
    table.ShowSeverity(Severity::Notice, false);
    table.ShowSeverity(Severity::Warning, false);
    table.ShowSeverity(Severity::Error, false);
    // With every severity hidden there are no rows, yet the summary still counts all 4 problems.
    EXPECT_EQ(table.RowCount(), 0u);
    EXPECT_NE(table.SummaryText().find("Problems: 4\n"), std::string::npos);
}

TEST(ProblemsTable, ACleanExtractHasASummaryAndNoRows)
{
    tbdm::test::TempDir dir;
    const std::string path = dir.File("clean.txt");
    // One record with "Y" in field 7 gives a report with no problems.
    tbdm::test::WriteFileBytes(path, tbdm::test::MakeExtract("W-2G", {7}, {{"Y"}}));
    FixedClock clock(2016);
    ConversionObserver quiet;
    const ProblemsTable table(CheckWholeExtract(path, quiet, {RegionalSettings{}, clock}, 100));
    EXPECT_EQ(table.RowCount(), 0u);
    EXPECT_EQ(table.SummaryText(),
        "Extract: " + path
            + "\nForm: W-2G\nRecords read: 1\nRecords without a problem: 1\nRecords with a problem: 0\n"
              "Problems: 0\n");
}

} // namespace
} // namespace tbdm::app
