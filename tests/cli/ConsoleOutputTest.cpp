/*
 * Checks how a Text message reaches an output stream when its value bytes come from an extract and
 * its path is UTF-8. A plain stream gets the bytes unchanged apart from line breaks, while on
 * Windows ConsoleText decodes each part from its own encoding for the console.
 */
#include "cli/ConsoleOutput.h"
#include "cli/CliOutput.h"

#ifdef _WIN32
#include "cli/ConsoleOutputWindows.h"
#endif

#include <gtest/gtest.h>

#include <sstream>

namespace tbdm::cli {
namespace {

// A message whose value came from an extract and whose path names a file.
Text MixedMessage()
{
    Text message("Field \"Caf\xe9 \x80\"\r\n\r\nEXTRACT = ");
    message.AppendPath("C:\\d\xc3\xa9j\xc3\xa0\\\xd0\x96.txt");
    return message;
}

TEST(ConsoleOutput, AnythingButAConsoleGetsTheBytesAsTheyAre)
{
    std::ostringstream stream;
    EXPECT_FALSE(IsConsole(stream));
    PrintMessage(stream, MixedMessage());
    // CRLF pairs become LF and a final line break is added, but the value's bytes pass through
    // undecoded.
    EXPECT_EQ(stream.str(), "Field \"Caf\xe9 \x80\"\n\nEXTRACT = C:\\d\xc3\xa9j\xc3\xa0\\\xd0\x96.txt\n");
}

#ifdef _WIN32

TEST(ConsoleOutput, AConsoleShowsEachPartDecodedFromItsOwnEncoding)
{
    // The value's single bytes come out as é and €, and the path's UTF-8 pairs as é, à and Ж; an
    // empty message still gives one line break.
    EXPECT_EQ(ConsoleText(MixedMessage()),
        L"Field \"Caf\u00e9 \u20ac\"\n\nEXTRACT = C:\\d\u00e9j\u00e0\\\u0416.txt\n");
    EXPECT_EQ(ConsoleText(Text()), L"\n");
}

#endif

} // namespace
} // namespace tbdm::cli
