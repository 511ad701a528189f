/*
 * Tests the fixed program texts: the period ErrorBoxText adds, the usage text for a missing
 * extract, and a Text built from parts in separate encodings whose bytes join in order.
 */
#include "core/messages/ProgramTexts.h"

#include "core/extract/ExtractMessages.h"

#include <gtest/gtest.h>

namespace tbdm {
namespace {

TEST(AppTexts, ErrorBoxAddsAPeriodAfterCharactersAboveIt)
{
    struct Case {
        std::string_view message, shown;
    };
    // The cases show a rule on the last byte, read unsigned. A period follows when that byte sorts
    // above '.', as '?', ':', '7', 't' and 0xE9 do. No period follows '.', '!', ')', a space, a
    // line feed or an empty message.
    const Case cases[] = {
        {"No fields selected?", "No fields selected?."},
        {"EXTRACT = C:\\a\\b.txt", "EXTRACT = C:\\a\\b.txt."},
        {"ends in digit 7", "ends in digit 7."},
        {"ends in colon:", "ends in colon:."},
        {"Done.", "Done."},
        {"Wow!", "Wow!"},
        {"(x)", "(x)"},
        {"blank ", "blank "},
        {"line\r\n", "line\r\n"},
        {"", ""},
        {"high byte \xe9", "high byte \xe9."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(ErrorBoxText(c.message), c.shown);
    }
}

TEST(AppTexts, MissingExtractTextNamesThePathAndTheProgram)
{
    EXPECT_EQ(MissingExtractText("/data/x.txt", "tbdatamerge").Bytes(),
        "Failed to open data extract:\r\n\r\n/data/x.txt\r\n\r\n"
        "Usage: tbdatamerge \"File specification\"\r\n\r\n"
        "\"File specification\" = fully qualified file name of your data extract!");
}

// A path and a value in one message keep their encodings apart, so that a screen can show
// "café" from a folder name and "\xe9" from an extract each as written.
TEST(AppTexts, MessagesTellPathsFromValues)
{
    // The message and the trailer text form one Windows-1252 part, and the path becomes a second,
    // UTF-8 part.
    const Text text = WithExtractTrailer(Text("Field \"caf\xe9\""), "/d/caf\xc3\xa9/x.txt");
    const std::vector<TextPart> expected = {
        {Encoding::Windows1252, "Field \"caf\xe9\"\r\n\r\nEXTRACT = "},
        {Encoding::Utf8, "/d/caf\xc3\xa9/x.txt"},
    };
    EXPECT_EQ(text.Parts(), expected);
    EXPECT_EQ(text.Bytes(), "Field \"caf\xe9\"\r\n\r\nEXTRACT = /d/caf\xc3\xa9/x.txt");
    // The period is added after the path, as the last byte of the joined parts.
    EXPECT_EQ(ErrorBoxText(text).Bytes(), text.Bytes() + ".");
    EXPECT_EQ(ErrorBoxText(Text("Done.")), Text("Done."));
}

} // namespace
} // namespace tbdm
