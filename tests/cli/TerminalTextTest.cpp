/*
 * Checks that VisibleControls turns control bytes into \xNN escapes while keeping tabs, line feeds
 * and carriage returns that end a line. It also checks that the CLI applies this only to streams
 * marked as terminals. A table covers single strings and a Text with a path part, and the fixture
 * writes a W-2G extract whose two indicator values hold escape sequences. Both verify and verify
 * --all are then run with their streams on a terminal and redirected.
 */
#include "cli/TerminalText.h"
#include "RunTool.h"
#include "support/MakeExtract.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace tbdm::cli {
namespace {

TEST(TerminalText, ControlBytesShowAsEscapesWhileTabsLineBreaksAndLettersStay)
{
    struct Case {
        std::string_view text;
        std::string_view shown;
    };
    // Hex is two upper-case digits, so NUL shows as \x00 and DEL as \x7F. A carriage return stays
    // only right before a line feed, so "\r\r\n" keeps just the second one. Bytes above 0x7F and a
    // backslash already in the text pass unchanged, and empty stays empty.
    const Case cases[] = {
        {"\x1B]0;owned\x07", "\\x1B]0;owned\\x07"},
        {"\x1B[2J", "\\x1B[2J"},
        {std::string_view("a\0b", 3), "a\\x00b"},
        {"\x01\x08\x0B\x0C\x1F\x7F", "\\x01\\x08\\x0B\\x0C\\x1F\\x7F"},
        {"a\rb", "a\\x0Db"},
        {"end\r", "end\\x0D"},
        {"a\r\nb\nc\td", "a\r\nb\nc\td"},
        {"\r\r\n", "\\x0D\r\n"},
        {"caf\xE9 \x80 \xC3\xA9 \\x1B", "caf\xE9 \x80 \xC3\xA9 \\x1B"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(VisibleControls(c.text), c.shown);
    }
    // The path part is escaped as the message part is, so the result equals a Text built from the
    // escaped pieces.
    Text message("value \"\x1B[2J\"\r\nEXTRACT = ");
    message.AppendPath("/tmp/\x07.txt");
    Text shown("value \"\\x1B[2J\"\r\nEXTRACT = ");
    shown.AppendPath("/tmp/\\x07.txt");
    EXPECT_EQ(VisibleControls(message), shown);
}

// W-2G ticking the foreign address indicator: record 1 holds a value that retitles a terminal,
// record 2 one that clears it and rings its bell.
class TerminalOutputTest : public ::testing::Test {
protected:
    std::string Extract()
    {
        const std::string path = m_dir.File("w2g.txt");
        test::WriteFileBytes(path, test::MakeExtract("W-2G", {7}, {{"\x1B]0;owned\x07"}, {"\x1B[2J\x07"}}));
        return path;
    }

    test::TempDir m_dir;
};

TEST_F(TerminalOutputTest, VerifyShowsTheValuesControlBytesOnATerminalAndKeepsThemElsewhere)
{
    const std::string path = Extract();
    const auto message = [&](std::string_view value) {
        return "EXTRACT = " + path
            + "\n\nRecord # 1, Field # 1\nDestination field \"Foreign address indicator\" maps to an "
              "invalid indicator value \""
            + std::string(value) + "\"\n";
    };
    // verify names only record 1's value in its error.
    const CliResult onTerminal = RunTool({"verify", path}, Streams::OnTerminal);
    EXPECT_EQ(onTerminal.exitCode, kExitFailure);
    // On a terminal the escape and bell bytes show as text, while redirected output keeps the raw
    // bytes.
    EXPECT_EQ(onTerminal.err, message("\\x1B]0;owned\\x07"));
    const CliResult redirected = RunTool({"verify", path});
    EXPECT_EQ(redirected.exitCode, kExitFailure);
    EXPECT_EQ(redirected.err, message("\x1B]0;owned\x07"));
}

TEST_F(TerminalOutputTest, TheTextReportShowsControlBytesOnATerminalAndKeepsThemElsewhere)
{
    const std::string path = Extract();
    const std::string lines = "Record # 1, Field # 1, line 4: error invalid-indicator: Destination field "
                              "\"Foreign address indicator\" "
                              "maps to an invalid indicator value \"{1}\"\n"
                              "Record # 2, Field # 1, line 5: error invalid-indicator: Destination field "
                              "\"Foreign address indicator\" "
                              "maps to an invalid indicator value \"{2}\"\n";
    // The lambda fills the {1} and {2} slots with the values as each stream should show them.
    const auto with = [&](std::string_view first, std::string_view second) {
        std::string text = lines;
        text.replace(text.find("{1}"), 3, first);
        text.replace(text.find("{2}"), 3, second);
        return text;
    };
    const CliResult onTerminal = RunTool({"verify", "--all", path}, Streams::OnTerminal);
    EXPECT_EQ(onTerminal.exitCode, kExitFailure);
    // Cutting at the first blank line, and keeping its first line break, leaves just the findings
    // lines that carry the values.
    EXPECT_EQ(onTerminal.out.substr(0, onTerminal.out.find("\n\n") + 1),
        with("\\x1B]0;owned\\x07", "\\x1B[2J\\x07"));
    const CliResult redirected = RunTool({"verify", "--all", path});
    EXPECT_EQ(
        redirected.out.substr(0, redirected.out.find("\n\n") + 1), with("\x1B]0;owned\x07", "\x1B[2J\x07"));
    // Only the control bytes differ.
    EXPECT_EQ(onTerminal.out.substr(onTerminal.out.find("\n\n")),
        redirected.out.substr(redirected.out.find("\n\n")));
}

} // namespace
} // namespace tbdm::cli
