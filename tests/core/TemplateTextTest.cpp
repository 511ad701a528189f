/*
 * Tests the template text built from a catalogue form's fields. Rows loads the form's schema and
 * marks the ticked indices. BuildKeyLine encodes every field as a digit. BuildTemplateLines adds
 * the FORM line, the key, the ticked labels between data markers and the instructions, and
 * JoinLinesCrLf turns the lines into the saved bytes.
 */
#include "core/template/TemplateText.h"
#include "core/schema/FieldSchema.h"

#include <gtest/gtest.h>

#include <set>

namespace tbdm {
namespace {

// The rows of a catalogue form with the given schema indices ticked.
struct Rows {
    std::vector<Field> fields;
    std::vector<TemplateField> rows;

    // One row per schema field, in schema order, with the field's label and whether its index is
    // in ticked; indices past the end of the schema are ignored.
    Rows(std::uint8_t form, const std::set<std::size_t>& ticked)
        : fields(LoadFields(form))
    {
        for (std::size_t i = 0; i < fields.size(); ++i)
            rows.push_back({fields[i].label, ticked.contains(i)});
    }
};

TEST(TemplateText, KeyLineCountsEveryFieldAndMarksTheTicked)
{
    struct Case {
        const char* name;
        std::uint8_t form;
        std::set<std::size_t> ticked;
        std::string key;
    };
    std::set<std::size_t> allOfW2c;
    for (std::size_t i = 0; i < 98; ++i)
        allOfW2c.insert(i);
    // The key is "KEY", a three-digit field count, then one digit per field, 1 where the field is
    // ticked. Form 4 has 22 fields, so ticking index 21 ends the line in "1".
    const Case cases[] = {
        {"22 fields, last ticked", 4, {21}, "KEY 022" + std::string(21, '0') + "1"},
        {"63 fields, first and third", 32, {0, 2}, "KEY 063101" + std::string(60, '0')},
        {"W-2C all", 33, allOfW2c, "KEY 098" + std::string(98, '1')},
        {"none", 9, {}, "KEY 019" + std::string(19, '0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rows r(c.form, c.ticked);
        EXPECT_EQ(BuildKeyLine(r.rows), c.key);
    }
}

TEST(TemplateText, LinesHoldFormKeyTickedLabelsInSchemaOrderAndInstructions)
{
    // The set is given in any order, but the labels still come out in schema order: index 0, then
    // 15, then 16.
    const Rows misc(20, {16, 0, 15});
    const auto lines = BuildTemplateLines("1099-MISC", misc.rows, "tbdatamerge");
    ASSERT_EQ(lines.size(), 3u + 37u);
    EXPECT_EQ(lines[0], "FORM 1099-MISC");
    // 40 fields: index 0 is ticked, 1 to 14 are not, 15 and 16 are ticked, and 17 to 39 are not.
    EXPECT_EQ(lines[1], "KEY 040" + std::string("1") + std::string(14, '0') + "11" + std::string(23, '0'));
    EXPECT_EQ(lines[2], "{BEGIN DATA}");
    EXPECT_EQ(lines[3], "Name line 1");
    EXPECT_EQ(lines[4], "Direct sales indicator");
    EXPECT_EQ(lines[5], "2nd TIN indicator");
    EXPECT_EQ(lines[6], "{END DATA}");
    EXPECT_EQ(lines[7], "");
    // A line of 43 '=' signs separates the data block from the instructions.
    EXPECT_EQ(lines[9], std::string(43, '='));
    EXPECT_EQ(lines[10], "1. Create a \"new\" text file.");
    EXPECT_EQ(lines[11], "   Name this file as you like (1099-MISC_EXTRACT.txt is suggested).");
    EXPECT_EQ(lines[26], "   Do not skip a line before the {END DATA} segment");
    EXPECT_EQ(lines[28], "5  Close the text file.");
    EXPECT_EQ(lines[34], "   tbdatamerge \"File specification\"");
    EXPECT_EQ(lines.back(), "   This is easily implemented using Windows ShellExecute() function.");
}

TEST(TemplateText, TypedTextThatBeginsNoFormAppearsInBothPlaces)
{
    const Rows fields1094(2, {0});
    // The typed name need not be a form: it still fills the FORM line and the suggested file name,
    // while the key comes from the rows of form 2.
    const auto lines = BuildTemplateLines("XYZ", fields1094.rows, "tbdatamerge");
    EXPECT_EQ(lines[0], "FORM XYZ");
    EXPECT_EQ(lines[1], "KEY 0861" + std::string(85, '0'));
    EXPECT_EQ(lines[3], "Client ID");
    EXPECT_EQ(lines[9], "   Name this file as you like (XYZ_EXTRACT.txt is suggested).");
}

TEST(TemplateText, SavedBytesEndEveryLineWithCrLf)
{
    const std::vector<std::string> lines = {"FORM W-2", "", "last"};
    EXPECT_EQ(JoinLinesCrLf(lines), "FORM W-2\r\n\r\nlast\r\n");
    // Every line, the last one too, ends in CRLF, and an empty list gives no bytes.
    EXPECT_EQ(JoinLinesCrLf({}), "");
}

} // namespace
} // namespace tbdm
