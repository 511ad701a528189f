#include "Cli.h"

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

TEST(CliUsage, HelpVersionAndMisuse)
{
    EXPECT_EQ(RunTool({"--help"}).exitCode, kExitOk);
    EXPECT_TRUE(RunTool({"--help"}).out.starts_with("Usage: tbdatamerge-cli"));
    EXPECT_TRUE(RunTool({"--version"}).out.starts_with("tbdatamerge-cli "));
    for (const auto& args : std::vector<std::vector<std::string_view>>{
             {}, {"bogus"}, {"forms", "extra"}, {"fields"}, {"fields", "W-2", "x"}}) {
        const CliResult r = RunTool(args);
        EXPECT_EQ(r.exitCode, kExitUsage);
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(r.err.empty());
    }
}

} // namespace
} // namespace tbdm::cli
