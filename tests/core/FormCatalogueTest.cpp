/*
 * Checks the form catalogue's lookups: a selector position becomes a catalogue number, an extract
 * name is upper-cased and matched whole, and each one-character type code has its own hint and
 * record default.
 */
#include "core/schema/FormCatalogue.h"
#include "core/schema/TypeCodes.h"

#include <gtest/gtest.h>

namespace tbdm {
namespace {

TEST(FormCatalogue, SelectorPositionsMapToCatalogueNumbers)
{
    // Each position maps to the position plus three, so 0 gives 3 and 31 gives 34.
    EXPECT_EQ(SelectorPositionToFormNumber(0), 3);
    EXPECT_EQ(SelectorPositionToFormNumber(31), 34);
    // Nothing selected loads the "1094" schema.
    EXPECT_EQ(SelectorPositionToFormNumber(-1), 2);
    // The carry out of the low byte is dropped.
    EXPECT_EQ(SelectorPositionToFormNumber(253), 0);
    // 0x1FF plus three is 0x202, whose low byte is 2. Likewise, 253 plus three is 256, whose low
    // byte is 0.
    EXPECT_EQ(SelectorPositionToFormNumber(0x1FF), 2);
}

TEST(FormCatalogue, ExtractNamesAreUpperCasedThenMatchedExactly)
{
    EXPECT_EQ(FindFormByExtractName("w-2c"), 33);
    EXPECT_EQ(FindFormByExtractName("1094"), 2);
    EXPECT_EQ(FindFormByExtractName("1099-misc"), 20);
    EXPECT_EQ(FindFormByExtractName("Clients"), std::nullopt);
    EXPECT_EQ(FindFormByExtractName("SPONSORS"), std::nullopt);
    // Spaces are not trimmed, so a name with spaces around it finds no form.
    EXPECT_EQ(FindFormByExtractName(" W-2"), std::nullopt);
    EXPECT_EQ(FindFormByExtractName("W-2 "), std::nullopt);
    EXPECT_EQ(FindFormByExtractName(""), std::nullopt);
}

TEST(TypeCodes, HintsAndDefaultsAreCaseSensitive)
{
    EXPECT_EQ(TypeCodeHint("T"),
        "TIN TYPE: { 1, EIN }=Employer ID, { 2, SSN }=Social Security, { Blank, N/A }=Not available");
    EXPECT_EQ(TypeCodeHint("C"), "CURRENCY - Negative amounts reflect losses");
    EXPECT_EQ(TypeCodeHint("c"), "CURRENCY - Cannot be negative");
    EXPECT_EQ(TypeCodeHint("x"), std::nullopt);
    EXPECT_EQ(TypeCodeHint(""), std::nullopt);
    EXPECT_EQ(TypeCodeHint("TT"), std::nullopt);

    struct Case {
        std::string_view code, expected;
    };
    // Codes without a default, known ones such as "W", "t", "$" and "I" as well as the unknown
    // "?", give an empty string.
    const Case defaults[] = {{"C", "0.00"}, {"c", "0.00"}, {"#", "0.00"}, {"w", "0"}, {"W", ""}, {"T", "N/A"},
        {"t", ""}, {"$", ""}, {"I", ""}, {"?", ""}};
    for (const Case& c : defaults) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(RecordDefault(c.code), c.expected);
    }
}

} // namespace
} // namespace tbdm
