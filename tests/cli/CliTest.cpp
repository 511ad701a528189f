#include "Cli.h"
#include "io/SystemErrors.h"
#include "support/TempDir.h"
#include "texts/ProgramTexts.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace tbdm::cli {
namespace {

struct CliResult {
    int exitCode;
    std::string out, err;
};

CliResult RunTool(std::vector<std::string_view> args)
{
    std::ostringstream out, err;
    const int code = RunCli(args, out, err);
    return {code, out.str(), err.str()};
}

TEST(CliForms, ListsTheSelectorsFormsInCatalogueOrder)
{
    const CliResult r = RunTool({"forms"});
    EXPECT_EQ(r.exitCode, kExitOk);
    EXPECT_TRUE(r.out.starts_with("1095-B\n1095-B CI\n"));
    EXPECT_TRUE(r.out.ends_with("W-2C\nW-2G\n"));
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 32);
    EXPECT_EQ(r.out.find("1094"), std::string::npos);
}

TEST(CliFields, PrintsIndexTypeCodeAndLabel)
{
    const CliResult r = RunTool({"fields", "1099-misc"});
    EXPECT_EQ(r.exitCode, kExitOk);
    EXPECT_TRUE(r.out.starts_with("000\t$\tName line 1\n"));
    EXPECT_NE(r.out.find("\n016\tI\t2nd TIN indicator\n"), std::string::npos);
    EXPECT_TRUE(r.out.ends_with("039\t$\tClient ID\n"));
    EXPECT_EQ(RunTool({"fields", "1094"}).exitCode, kExitOk);
}

TEST(CliFields, UnknownFormsFailWithTheExtractMessage)
{
    struct Case {
        std::string_view form, message;
    };
    const Case cases[] = {
        {"Clients", "FORM CLIENTS not found.\n"},
        {"sponsors", "FORM SPONSORS not found.\n"},
        {" W-2", "FORM  W-2 not found.\n"},
        {"", "FORM  not found.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const CliResult r = RunTool({"fields", c.form});
        EXPECT_EQ(r.exitCode, kExitFailure);
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(r.out, "");
    }
}

TEST(CliTemplate, PrintsTheSavedBytesOfTheTemplate)
{
    const CliResult r = RunTool({"template", "1099-misc", "0,15-16,16"});
    EXPECT_EQ(r.exitCode, kExitOk);
    EXPECT_TRUE(r.out.starts_with("FORM 1099-MISC\r\nKEY 0401" + std::string(14, '0') + "11"
        + std::string(23, '0') + "\r\n{BEGIN DATA}\r\nName line 1\r\n"
        + "Direct sales indicator\r\n2nd TIN indicator\r\n{END DATA}\r\n"));
    EXPECT_NE(r.out.find("\r\n   " + std::string(kDesktopProgramFileName) + " \"File specification\"\r\n"),
        std::string::npos);
    EXPECT_TRUE(r.out.ends_with("ShellExecute() function.\r\n"));

    const CliResult all = RunTool({"template", "W-2C", "all"});
    EXPECT_NE(all.out.find("\r\nKEY 098" + std::string(98, '1') + "\r\n"), std::string::npos);
    EXPECT_EQ(RunTool({"template", "1094", "000-085"}).out.find("KEY 086" + std::string(86, '1')), 11u);
}

TEST(CliTemplate, WritesToAFileOrReportsWhyNot)
{
    test::TempDir dir;
    const std::string path = dir.File("t.txt");
    const CliResult r = RunTool({"template", "W-2", "1", "-o", path});
    EXPECT_EQ(r.exitCode, kExitOk);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(test::ReadFileBytes(path), RunTool({"template", "W-2", "1"}).out);

    // An empty name once ended the program with an uncaught exception.
    for (const std::string& bad : {dir.File("no/such/t.txt"), std::string()}) {
        SCOPED_TRACE(bad);
        const CliResult failed = RunTool({"template", "W-2", "1", "-o", bad});
        EXPECT_EQ(failed.exitCode, kExitFailure);
        EXPECT_EQ(failed.err,
            ErrorBoxText("Cannot create file \"" + bad + "\". " + FileFailureText(FileFailure::NoSuchFolder))
                + "\n");
    }
}

TEST(CliTemplate, RejectsBadSelectionsAfterCheckingTheForm)
{
    EXPECT_EQ(RunTool({"template", "Clients", "x"}).exitCode, kExitFailure);
    EXPECT_EQ(RunTool({"template", "Clients", "x"}).err, "FORM CLIENTS not found.\n");
    for (std::string_view selection :
        {"", "x", "1,", ",1", "3-2", "63", "0-63", "1 ,2", "-1", "1-", "ALL", "all,1", "+1", "1--2"}) {
        SCOPED_TRACE(selection);
        const CliResult r = RunTool({"template", "W-2", selection});
        EXPECT_EQ(r.exitCode, kExitUsage);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
    }
    EXPECT_EQ(RunTool({"template", "W-2", "062,0-0,007"}).exitCode, kExitOk);
}

TEST(CliUsage, HelpVersionAndMisuse)
{
    EXPECT_EQ(RunTool({"--help"}).exitCode, kExitOk);
    EXPECT_TRUE(RunTool({"--help"}).out.starts_with("Usage: tbdatamerge-cli"));
    EXPECT_TRUE(RunTool({"--version"}).out.starts_with("tbdatamerge-cli "));
    for (const auto& args : std::vector<std::vector<std::string_view>>{{}, {"bogus"}, {"forms", "extra"},
             {"fields"}, {"fields", "W-2", "x"}, {"template", "W-2"}, {"template", "W-2", "1", "-o"},
             {"template", "W-2", "1", "-x", "f"}}) {
        const CliResult r = RunTool(args);
        EXPECT_EQ(r.exitCode, kExitUsage);
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(r.err.empty());
    }
}

} // namespace
} // namespace tbdm::cli
