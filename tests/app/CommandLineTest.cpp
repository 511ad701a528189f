/*
 * Checks how a command line splits into arguments and which argument names the extract to open.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace tbdm::app {
namespace {

TEST(CommandLine, SplitsByTheProgramsOwnRules)
{
    using Args = std::vector<std::string>;
    struct Case {
        std::string_view line;
        Args arguments;
    };
    // As these cases show, blanks, tabs and control characters separate arguments; quotes group
    // text and vanish; an empty quoted argument yields nothing; an unterminated quote runs to the
    // end; and a backslash before a quote is kept while the quote still toggles.
    const Case cases[] = {
        {"tbdatamerge.exe", {"tbdatamerge.exe"}},
        {"  prog   a\tb\x01"
         "c ",
            {"prog", "a", "b", "c"}},
        {"prog \"C:\\My Data\\w 2.txt\"", {"prog", "C:\\My Data\\w 2.txt"}},
        {"prog a\"b c\"d", {"prog", "ab cd"}},
        {"prog \"\" x.txt", {"prog", "x.txt"}},
        {"prog \"\"   \"\" x.txt y", {"prog", "x.txt", "y"}},
        {"prog \"\"x.txt", {"prog", "x.txt"}},
        {"prog x\"\"y", {"prog", "xy"}},
        {"prog \"unterminated blank", {"prog", "unterminated blank"}},
        {"prog back\\\"slash\"", {"prog", "back\\slash"}},
        {"\"C:\\Program Files\\tb.exe\" first second", {"C:\\Program Files\\tb.exe", "first", "second"}},
        {"prog \"\"", {"prog"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(SplitCommandLine(c.line), c.arguments);
    }
}

TEST(CommandLine, OnlyTheFirstArgumentTrimmedNamesTheExtract)
{
    EXPECT_EQ(ExtractArgument({"prog"}), "");
    EXPECT_EQ(ExtractArgument({}), "");
    EXPECT_EQ(ExtractArgument({"prog", "  \t "}), "");
    EXPECT_EQ(ExtractArgument({"prog", " w2.txt\t", "ignored"}), "w2.txt");
    // The quoted blanks survive splitting and are then trimmed, and the second argument is
    // ignored.
    EXPECT_EQ(ExtractArgument(SplitCommandLine("prog \" my extract.txt \" second")), "my extract.txt");
}

} // namespace
} // namespace tbdm::app
