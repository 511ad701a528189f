/*
 * Runs the explain command through RunTool for every entry of the finding catalogue and checks
 * that each answer is built from that entry. It also checks that a wrong or missing code is a
 * usage error, and that the checked-in problem-codes document equals the output of explain --all
 * byte for byte.
 */
#include "RunTool.h"
#include "cli/CliOutput.h"
#include "core/findings/FindingCatalogue.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace tbdm::cli {
namespace {

TEST(CliExplain, EveryCodeIsExplainedWithItsSeverityTitleAndFix)
{
    // The loop walks the whole catalogue, so a new entry is checked with no change here;
    // SCOPED_TRACE names the code that failed.
    for (const FindingEntry& entry : FindingCatalogue()) {
        SCOPED_TRACE(entry.code);
        const CliResult result = RunTool({"explain", entry.code});
        EXPECT_EQ(result.exitCode, kExitOk);
        EXPECT_EQ(result.err, "");
        // The first line is the code, its severity name in parentheses, a colon and the title,
        // followed by a blank line.
        EXPECT_TRUE(result.out.starts_with(std::string(entry.code) + " ("
            + std::string(SeverityName(entry.severity)) + "): " + std::string(entry.title) + "\n\n"));
        EXPECT_TRUE(result.out.ends_with("\n\nFix: " + std::string(entry.fix) + "\n"));
    }
    // This pins one severity word by hand, so a SeverityName that returned the same wrong word for
    // every severity would still fail here.
    EXPECT_TRUE(RunTool({"explain", "ssn-area"}).out.starts_with("ssn-area (warning): "));
}

TEST(CliExplain, AnUnknownCodeOrAMissingOneIsAUsageError)
{
    const CliResult unknown = RunTool({"explain", "INVALID-CURRENCY"});
    EXPECT_EQ(unknown.exitCode, kExitUsage);
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err,
        "tbdatamerge-cli: unknown problem code \"INVALID-CURRENCY\" (tbdatamerge-cli explain --all lists "
        "them)\n");
    const std::string usage = RunTool({"--help"}).out;
    // Both zero codes and two codes count as wrong; each must print on the error stream the same
    // text that --help prints on standard output.
    const std::vector<std::string_view> wrongCounts[] = {{"explain"}, {"explain", "ssn-area", "ssn-group"}};
    for (const std::vector<std::string_view>& args : wrongCounts) {
        const CliResult result = RunTool(args);
        EXPECT_EQ(result.exitCode, kExitUsage);
        EXPECT_EQ(result.err, usage);
    }
}

// The document is made from the catalogue; a changed entry must reach it.
TEST(CliExplain, TheProblemCodesDocumentIsCurrent)
{
    const CliResult result = RunTool({"explain", "--all"});
    ASSERT_EQ(result.exitCode, kExitOk);
    // The bytes are compared as they are, so line ends and the final newline must match as well.
    EXPECT_EQ(test::ReadFileBytes(TBDM_DOCS_DIR "/problem-codes.md"), result.out)
        << "docs/problem-codes.md is out of date; regenerate it with:\n"
           "  build/quick/src/cli/tbdatamerge-cli explain --all > docs/problem-codes.md";
}

} // namespace
} // namespace tbdm::cli
