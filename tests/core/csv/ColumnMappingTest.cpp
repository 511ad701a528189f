/*
 * Tests how CSV headers are matched to a form's fields: FindField by label or #index,
 * ClosestLabels for suggestions, and MapColumns. MapColumns orders columns by field, marks the
 * fields present, applies an optional header map before labels, and refuses or skips unknown
 * columns. Faults are UserError messages that name the header row and a lettered column, or a
 * map-file row, and end with the trailer of the source at fault.
 */
#include "core/csv/ColumnMapping.h"
#include "core/csv/ClosestLabels.h"

#include "core/messages/UserError.h"
#include "core/schema/FormCatalogue.h"

#include <gtest/gtest.h>

namespace tbdm {
namespace {

std::vector<Field> FieldsOf(std::string_view form)
{
    return LoadFields(static_cast<std::uint8_t>(*FindFormByExtractName(form)));
}

TEST(FindField, ByLabelOrIndex)
{
    const auto fields = FieldsOf("1099-MISC");
    struct Case {
        std::string_view name;
        std::optional<std::size_t> field;
    };
    // Labels match regardless of case and surrounding blanks. "#" followed by decimal digits names
    // a field by index, with leading zeros allowed, and 1099-MISC accepts 0 to 39. A partial
    // label, a bare "#", a blank after "#" or a letter among the digits names nothing.
    const Case cases[] = {
        {"Rents", 18},
        {"  rEnTs \t", 18},
        {"Foreign city, province, postal code", 9},
        {"2nd TIN indicator", 16},
        {"#0", 0},
        {"#018", 18},
        {" #39 ", 39},
        {"#40", std::nullopt},
        {"#", std::nullopt},
        {"#1a", std::nullopt},
        {"# 1", std::nullopt},
        {"Rent", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindField(c.name, fields), c.field);
    }
}

TEST(ClosestLabels, SharedWordsFirstThenFewestEdits)
{
    const auto fields = FieldsOf("1098-E");
    // A shared word ranks first: "TIN" alone ties "Recipient TIN" to "TIN Type". With 2 as the
    // third argument, both name-line labels come back.
    EXPECT_EQ(ClosestLabels("Recipient TIN", fields), (std::vector<std::string>{"TIN Type"}));
    EXPECT_EQ(ClosestLabels("zip", fields), (std::vector<std::string>{"Zip code"}));
    EXPECT_EQ(
        ClosestLabels("name line", fields, 2), (std::vector<std::string>{"Name line 1", "Name line 2"}));
}

class MapColumnsTest : public ::testing::Test {
protected:
    // The header row is 3, as the "Row 3" of the messages shows. The map is passed only when m_map
    // has entries, and null otherwise. The two trailers end faults from the CSV and from the map,
    // so a test can tell which source was blamed.
    ColumnMapping Map(
        const std::vector<std::string>& headers, UnknownColumns unknown = UnknownColumns::Refuse)
    {
        return MapColumns(headers,
            {&m_fields, "1099-MISC", m_map.empty() ? nullptr : &m_map, unknown, 3, &m_csvTrailer,
                &m_mapTrailer});
    }
    std::string FaultOf(const std::vector<std::string>& headers)
    {
        try {
            Map(headers);
        } catch (const UserError& error) {
            return error.what();
        }
        return "no fault";
    }

    std::vector<Field> m_fields = FieldsOf("1099-MISC");
    std::vector<HeaderMapEntry> m_map;
    const Text m_csvTrailer = " @CSV";
    const Text m_mapTrailer = " @MAP";
};

TEST_F(MapColumnsTest, ColumnsAreWrittenInSchemaOrder)
{
    const ColumnMapping mapping = Map({"Rents", "#0", "name line 2"});
    EXPECT_EQ(mapping.columnsInFieldOrder, (std::vector<std::size_t>{1, 2, 0}));
    std::vector<bool> ticked(40, false);
    ticked[0] = ticked[1] = ticked[18] = true;
    EXPECT_EQ(mapping.ticked, ticked);
    EXPECT_TRUE(mapping.skippedNotes.empty());
}

TEST_F(MapColumnsTest, MapEntriesComeFirst)
{
    // The third value is the entry's row in the map file. Headers match map entries regardless of
    // case and blanks, so " AMOUNT" takes field 24 and "Rents" goes to Royalties rather than its
    // own label. Field order then gives columns 1, 3, 2, 0.
    m_map = {{"Payee", "Name line 1", 1}, {"rents", "Royalties", 2}, {"Amount", "#24", 3}};
    const ColumnMapping mapping = Map({" AMOUNT", "Payee", "Rents", "City"});
    EXPECT_EQ(mapping.columnsInFieldOrder, (std::vector<std::size_t>{1, 3, 2, 0}));
}

TEST_F(MapColumnsTest, UnknownColumnsAreSkippedWhenAsked)
{
    const ColumnMapping mapping = Map({"Notes", "Rents", "Rnets"}, UnknownColumns::Skip);
    EXPECT_EQ(mapping.columnsInFieldOrder, (std::vector<std::size_t>{1}));
    EXPECT_EQ(mapping.skippedNotes,
        (std::vector<std::string>{"Column A skipped: the header \"Notes\" names no field of 1099-MISC.",
            "Column C skipped: the header \"Rnets\" names no field of 1099-MISC."}));
}

TEST_F(MapColumnsTest, FaultsNameTheHeaderRowAndColumn)
{
    struct Case {
        std::vector<std::string> headers;
        std::string message;
    };
    // A near miss is refused with its closest label and the fix. Two headers naming the same
    // field, one by index and one by label, are refused at the later column.
    const Case cases[] = {
        {{"Rents", "Rnets"},
            "Row 3, column B: the header \"Rnets\" names no field of 1099-MISC.\r\n"
            "Closest labels: \"Rents\"\r\n"
            "Fix: make the header a field's label or #INDEX, name its field in a map file given with --map, "
            "or skip the column with --ignore-unknown. @CSV"},
        {{"#18", "City", "RENTS"},
            "Row 3, column C: the header \"RENTS\" names the field \"Rents\", as column A does. @CSV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(FaultOf(c.headers), c.message);
    }
}

// A header of megabytes is ranked and quoted by its first 200 characters, the cut shown by
// "..."; one of 200 is quoted whole.
TEST_F(MapColumnsTest, AnEnormousHeaderIsQuotedAndRankedByItsStart)
{
    const std::string header = "Rents " + std::string(std::size_t{3} << 20, 'x');
    const std::string start = header.substr(0, 200);
    const std::string message = FaultOf({"Rents", header});
    EXPECT_TRUE(message.starts_with(
        "Row 3, column B: the header \"" + start + "...\" names no field of 1099-MISC.\r\nClosest labels: "))
        << message.substr(0, 300);
    EXPECT_LT(message.size(), 550u);
    EXPECT_EQ(ClosestLabels(header, m_fields), ClosestLabels(start, m_fields));
    EXPECT_EQ(Map({"Rents", header}, UnknownColumns::Skip).skippedNotes,
        (std::vector<std::string>{
            "Column B skipped: the header \"" + start + "...\" names no field of 1099-MISC."}));
    EXPECT_TRUE(FaultOf({start}).starts_with("Row 3, column A: the header \"" + start + "\" names"));
}

TEST_F(MapColumnsTest, EveryMapLabelMustNameAField)
{
    // No header uses the "Unused" entry, yet its label is still checked. The fault points at map
    // row 4, column 2, and carries the map trailer.
    m_map = {{"Payee", "Name line 1", 1}, {"Unused", "Rentz", 4}};
    EXPECT_EQ(FaultOf({"Payee"}),
        "Row 4, column 2: the label \"Rentz\" names no field of 1099-MISC.\r\n"
        "Closest labels: \"Rents\" @MAP");
}

} // namespace
} // namespace tbdm
