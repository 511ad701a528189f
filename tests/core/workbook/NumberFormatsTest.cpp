/*
 * Checks how ShapeOfFormatCode and ShapeOfBuiltinFormat sort number formats into General, Percent,
 * Date and Digits shapes, a Digits shape also carrying the pattern it displays. Each table row
 * runs under SCOPED_TRACE with its code or id, so a failing row names itself.
 */
#include "core/workbook/NumberFormats.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tbdm {
namespace {

using Kind = NumberShape::Kind;

// pattern defaults to empty and is compared on every row, so each non-Digits row also asserts that
// no pattern is set.
struct FormatCase {
    std::string_view code;
    Kind kind;
    std::string pattern = {};
};

// Codes as LibreOffice, Gnumeric and Excel write them in a workbook's styles.
TEST(NumberFormats, ShapeOfFormatCodes)
{
    // Per the rows, a Digits pattern keeps its zero places and literal text with escapes and
    // quotes removed and drops _ spacers, while # places, a thousands comma, decimals, a single
    // place or an escaped zero leave the code General; only the first of several sections counts.
    const FormatCase cases[] = {
        {"General", Kind::General}, {"@", Kind::General}, {"#,##0.00", Kind::General},
        {"[Red]-#,##0.00", Kind::General}, {"#,##0.00;\\(#,##0.00\\)", Kind::General},
        {"[$$-409]#,##0.00;\\([$$-409]#,##0.00\\)", Kind::General}, {"$#,##0.00;($#,##0.00)", Kind::General},
        {"0.00E+00", Kind::General}, {"0", Kind::General}, // one place pads nothing
        {"0.00%", Kind::Percent}, {"0%", Kind::Percent},
        {"\"%\"0.00", Kind::General}, // a quoted percent sign does not multiply
        {"[$-409]mm/dd/yyyy", Kind::Date}, {"m/d/yyyy", Kind::Date}, {"yyyy\\-mm\\-dd", Kind::Date},
        {"dd\".\"mm\".\"yyyy", Kind::Date}, {"d\\ mmm\\ yyyy", Kind::Date},
        {"mm/dd/yy\\ hh:mm\\ AM/PM", Kind::Date}, {"[$-F800]dddd\\,\\ mmmm\\ dd\\,\\ yyyy", Kind::Date},
        {"h:mm", Kind::General}, // a time of day shows no date
        {"[h]:mm:ss", Kind::General}, {"hh:mm AM/PM", Kind::General},
        {"000\\-00\\-0000", Kind::Digits, "000-00-0000"},
        {"\"000-00-0000\"", Kind::General}, // text of zeros: no digit places
        {"000\"-\"00\"-\"0000", Kind::Digits, "000-00-0000"}, {"000-00-0000", Kind::Digits, "000-00-0000"},
        {"00000", Kind::Digits, "00000"}, {"00000\\-0000", Kind::Digits, "00000-0000"},
        {"000000000", Kind::Digits, "000000000"}, {"(000) 000\\-0000", Kind::Digits, "(000) 000-0000"},
        {"00000;[Red]\\-00000", Kind::Digits, "00000"}, // the first section decides
        {"_(00000_)", Kind::Digits, "00000"}, {"00000.00", Kind::General}, {"#0000", Kind::General},
        {"0,000", Kind::General},
        {"00\\0", Kind::General}, // a literal zero a digit pattern cannot tell from a place
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.code);
        const NumberShape shape = ShapeOfFormatCode(c.code);
        EXPECT_EQ(shape.kind, c.kind);
        EXPECT_EQ(shape.pattern, c.pattern);
    }
}

TEST(NumberFormats, ShapeOfBuiltinFormats)
{
    // Each listed id is paired with the kind expected of it; only 9, 10, 14, 17, 22, 27, 36, 50
    // and 58 are expected to carry a percent or a date, and every other listed id, 164 among them,
    // is expected to be General.
    const std::pair<int, Kind> cases[] = {
        {0, Kind::General},
        {2, Kind::General},
        {4, Kind::General},
        {9, Kind::Percent},
        {10, Kind::Percent},
        {11, Kind::General},
        {13, Kind::General},
        {14, Kind::Date},
        {17, Kind::Date},
        {18, Kind::General},
        {21, Kind::General},
        {22, Kind::Date},
        {27, Kind::Date},
        {36, Kind::Date},
        {37, Kind::General},
        {45, Kind::General},
        {48, Kind::General},
        {49, Kind::General},
        {50, Kind::Date},
        {58, Kind::Date},
        {59, Kind::General},
        {164, Kind::General},
    };
    // Only the kind is compared, since built-in formats are not expected to yield a Digits pattern
    // here.
    for (const auto& [id, kind] : cases) {
        SCOPED_TRACE(id);
        EXPECT_EQ(ShapeOfBuiltinFormat(id).kind, kind);
    }
}

} // namespace
} // namespace tbdm
