#include "texts/ProgramTexts.h"

#include <gtest/gtest.h>

namespace tbdm {
namespace {

TEST(AppTexts, ErrorBoxAddsAPeriodAfterCharactersAboveIt)
{
    struct Case {
        std::string_view message, shown;
    };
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
    EXPECT_EQ(MissingExtractText("/data/x.txt", "tbdatamerge"),
        "Failed to open data extract:\r\n\r\n/data/x.txt\r\n\r\n"
        "Usage: tbdatamerge \"File specification\"\r\n\r\n"
        "\"File specification\" = fully qualified file name of your data extract!");
}

} // namespace
} // namespace tbdm
