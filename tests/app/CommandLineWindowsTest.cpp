#include "app/CommandLineWindows.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace tbdm::app {
namespace {

// Windows hands the program its command line as UTF-16: every letter of a file name arrives,
// also those outside the ANSI code page, and comes out UTF-8 by the same rules.
TEST(CommandLine, RawWindowsCommandLinesKeepEveryLetter)
{
    using Args = std::vector<std::string>;
    struct Case {
        std::wstring_view line;
        Args arguments;
    };
    const Case cases[] = {
        {L"\"C:\\Program Files\\tbdatamerge.exe\" \"Z:\\tmp\\dir \u00e9 x\\w.txt\"",
            {"C:\\Program Files\\tbdatamerge.exe", "Z:\\tmp\\dir \xc3\xa9 x\\w.txt"}},
        {L"prog \u0416\u0443\\\u65e5.txt second", {"prog", "\xd0\x96\xd1\x83\\\xe6\x97\xa5.txt", "second"}},
        {L"prog \"\"\u20ac.txt", {"prog", "\xe2\x82\xac.txt"}},
        {L"prog\u3000x\u00a0y", {"prog\xe3\x80\x80x\xc2\xa0y"}}, // wide blanks do not separate
        {L"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.line)));
        EXPECT_EQ(SplitCommandLine(c.line), c.arguments);
    }
    const std::vector<std::string> own = SplitCommandLine(std::wstring_view(GetCommandLineW()));
    ASSERT_FALSE(own.empty());
    EXPECT_TRUE(own.front().ends_with("app_tests.exe")) << own.front();
}

} // namespace
} // namespace tbdm::app
