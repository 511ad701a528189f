/*
 * Checks how the desktop program turns its arguments into a start mode and an extract name, what
 * its help and version texts contain, and which file names count as spreadsheets.
 */
#include <gtest/gtest.h>

#include "app/DesktopOptions.h"

#include <sstream>

namespace tbdm::app {
namespace {

TEST(DesktopOptionsTest, TheFirstArgumentIsAnOptionOrTheExtract)
{
    struct Case {
        std::vector<std::string> arguments;
        DesktopStart start;
        std::string extract;
    };
    // As these cases show, the first argument is trimmed and matched exactly as an option; an
    // option that needs an extract falls back to Interactive when the extract is missing or blank;
    // arguments after the extract are ignored; and --help ignores whatever follows it.
    const Case cases[] = {
        {{"prog"}, DesktopStart::Interactive, ""},
        {{"prog", "  "}, DesktopStart::Interactive, ""},
        {{"prog", " w 2.txt ", "--help"}, DesktopStart::Convert, "w 2.txt"},
        {{"prog", "--verify", " C:\\a b\\x.txt "}, DesktopStart::Verify, "C:\\a b\\x.txt"},
        {{"prog", "--verify"}, DesktopStart::Interactive, ""},
        {{"prog", "--list-problems", " "}, DesktopStart::Interactive, ""},
        {{"prog", "--list-problems", "x.txt", "more"}, DesktopStart::ListProblems, "x.txt"},
        {{"prog", "--help", "x.txt"}, DesktopStart::Help, ""},
        {{"prog", " --version"}, DesktopStart::Version, ""},
        // Only the exact options: anything else has always been an extract's name.
        {{"prog", "--VERIFY"}, DesktopStart::Convert, "--VERIFY"},
        {{"prog", "-h"}, DesktopStart::Convert, "-h"},
    };
    for (const Case& c : cases) {
        const DesktopRequest request = ReadDesktopRequest(c.arguments);
        // c.arguments[1] is read only for the failure message; every case has at least two
        // arguments.
        EXPECT_EQ(request.start, c.start) << c.arguments[1];
        EXPECT_EQ(request.extract, c.extract) << c.arguments[1];
    }
}

TEST(DesktopOptionsTest, HelpFitsA79ColumnConsoleAndNamesEveryOption)
{
    const std::string help = DesktopHelpText("tbdatamerge");
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 79u) << line;
    for (const char* option : {"--verify EXTRACT", "--list-problems EXTRACT", "--help", "--version"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    EXPECT_TRUE(help.ends_with("\n"));
    const std::string box = DesktopHelpText("tbdatamerge.exe", HelpLayout::MessageBox);
    // The message-box layout uses CRLF line ends and puts each command on its own line, ahead of
    // its description.
    EXPECT_NE(box.find("\r\ntbdatamerge.exe --verify EXTRACT\r\nVerify the extract"), std::string::npos)
        << box;
    EXPECT_EQ(box.find("  "), std::string::npos) << "no columns a proportional font would break";
    EXPECT_FALSE(box.ends_with("\n"));
    EXPECT_TRUE(DesktopVersionText().starts_with("TB Data Merge "));
}

TEST(DesktopOptionsTest, SpreadsheetsAreToldByTheirNames)
{
    for (const char* name : {"a.csv", "B.XLSX", "c.ods", "d.tsv", "e.xls"})
        EXPECT_TRUE(IsSpreadsheetName(name)) << name;
    // Only the final extension counts, and a bare extension word with no dot is not a spreadsheet
    // name.
    for (const char* name : {"a.txt", "csv", "a.csv.txt", "xlsx"})
        EXPECT_FALSE(IsSpreadsheetName(name)) << name;
}

} // namespace
} // namespace tbdm::app
