/*
 * Tests RecordAssembler and the single-value output writer against plain references. The assembler
 * is fed one extract line at a time through Add and closed with Finish, and it writes each
 * record's output line into a MemoryOutput as the values arrive. ReferenceOutput applies the same
 * value rules to a full row of column values and formats that row with AppendOutputLine once the
 * record's last selected line has come. Equal bytes from both show that writing values as they
 * come changes nothing, including the TIN type column that a TIN fills. The last test compares
 * WriteOutputValue with a quoting rule rebuilt by hand.
 */
#include "core/extract/RecordAssembler.h"
#include "core/extract/OutputLine.h"
#include "core/rules/ValueRules.h"
#include "core/schema/TypeCodes.h"
#include "support/FixedClock.h"
#include "support/ReferenceOutputLine.h"
#include "support/ReferenceValueRule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tbdm {
namespace {

// The assembler writes each line as its values come; the reference stores every value in a
// record of all columns and writes the line at the end.
std::string ReferenceOutput(const std::vector<Field>& fields, const std::vector<std::size_t>& selected,
    const std::vector<std::string>& lines, const ValueRuleContext& context)
{
    // Every column starts at its type's record default. Only the TIN type column is reset below,
    // so a column that no rule writes keeps its default for the whole run.
    std::vector<std::string> values;
    for (const Field& field : fields)
        values.emplace_back(RecordDefault(field.typeCode));
    const int tinTypeIndex = TinTypeIndexOf(fields);
    std::string output;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Lines are taken in rounds of selected.size(). With three selected columns, line i = 4 is
        // position 1 of record 2 (4 / 3 + 1), and that record number goes to the rule below.
        const std::size_t position = i % selected.size();
        // The TIN type column goes back to its default at each record start. Without this, a type
        // set by one record's TIN would carry into a record whose TIN leaves it alone.
        if (position == 0 && tinTypeIndex >= 0) {
            const auto index = static_cast<std::size_t>(tinTypeIndex);
            values[index] = std::string(RecordDefault(fields[index].typeCode));
        }
        ApplyValueRule(lines[i], static_cast<long long>(i / selected.size() + 1),
            static_cast<long long>(position), selected[position], fields, values, tinTypeIndex, context);
        // A line is written only once a record's last selected line has arrived. Trailing lines of
        // an unfinished record therefore add nothing.
        if (position + 1 == selected.size())
            AppendOutputLine(values, output);
    }
    return output;
}

std::string AssembledOutput(const std::vector<Field>& fields, const std::vector<std::size_t>& selected,
    const std::vector<std::string>& lines, const ValueRuleContext& context)
{
    MemoryOutput output;
    RecordAssembler records(fields, selected, output, context);
    for (const std::string& line : lines)
        records.Add(line);
    // Finish follows the last Add. The next test shows that it writes nothing for a record left
    // incomplete.
    records.Finish();
    return output.Bytes();
}

TEST(RecordAssembler, WritesTheLinesAColumnRecordWouldGive)
{
    const FixedClock clock(2016);
    const ValueRuleContext context{"/x/extract.txt", RegionalSettings{}, clock};
    // T marks a TIN type column and N a TIN, as the case names below rely on; the other codes give
    // columns that the rules treat differently.
    const std::vector<Field> tinFirst
        = {{"Type", "T"}, {"TIN", "N"}, {"Name", "$"}, {"Amount", "c"}, {"Flag", "I"}, {"Code", "O"}};
    const std::vector<Field> tinBeforeType = {{"TIN", "N"}, {"Amount", "C"}, {"Type", "T"}, {"Name", "$"}};
    const std::vector<Field> twoTypes = {{"Type A", "T"}, {"Name", "$"}, {"TIN", "N"}, {"Type B", "T"}};
    const std::vector<Field> single = {{"Name", "$"}};
    const std::vector<Field> singleType = {{"Type", "T"}};
    struct Case {
        const char* name;
        const std::vector<Field>& fields;
        std::vector<std::size_t> selected;
        std::vector<std::string> lines;
    };
    // Each case's lines fill a whole number of records, so both sides write every record. For
    // example, eighteen lines over six selected columns make three records.
    const Case cases[] = {
        {"all supplied", tinFirst, {0, 1, 2, 3, 4, 5},
            {"1", "12-3456789", "Smith, Anna", "$1,234.50", "yes", "a", "", "123-45-6789", " \"Q\" ", "-7",
                "", "e", "2", "123456789", "x", "", "N", ""}},
        {"type column not supplied", tinFirst, {1, 2, 3},
            {"12-3456789", "A B", "5", "123456789", "C", "", "", "D", "+1"}},
        {"only the first and last", tinFirst, {0, 5}, {"1", "z", "", "", "SSN", "q"}},
        {"TIN before its type column", tinBeforeType, {0, 1, 2, 3},
            {"12-3456789", "-1", "2", "n", "123456789", "1e3", "", "m"}},
        {"TIN before an unsupplied type column", tinBeforeType, {0, 3}, {"", "a", "123-45-6789", "b"}},
        {"the last type column takes the TIN type", twoTypes, {0, 1, 2, 3},
            {"1", "a", "12-3456789", "2", "2", "b", "", "1"}},
        {"one empty column", single, {0}, {"", "a", "  ", "x,y"}},
        {"one type column", singleType, {0}, {"", "1", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AssembledOutput(c.fields, c.selected, c.lines, context),
            ReferenceOutput(c.fields, c.selected, c.lines, context));
    }
}

TEST(RecordAssembler, LeavesOutAnUnfinishedRecordAndKeepsLongLinesWhole)
{
    const FixedClock clock(2016);
    const ValueRuleContext context{"/x/extract.txt", RegionalSettings{}, clock};
    const std::vector<Field> fields = {{"Type", "T"}, {"TIN", "N"}, {"Name", "$"}};
    // Only TIN and Name come from the extract; the Type column is filled from the TIN.
    const std::vector<std::size_t> selected = {1, 2};
    MemoryOutput output;
    RecordAssembler records(fields, selected, output, context);
    records.Add("123-45-6789");
    records.Add("a");
    records.Add("12-3456789");
    records.Finish();
    // The first TIN gives Type SSN and loses its dashes. The third line opens a second record that
    // never gets its Name, so Finish writes nothing for it.
    EXPECT_EQ(output.Bytes(), "SSN,123456789,a\r\n");

    // A value far longer than the output block still comes out whole, in one line.
    const std::string longName(3 << 20, 'n');
    // Record 1 has an empty TIN and the long name; record 2 has a TIN without dashes and a short
    // name.
    const std::vector<std::string> lines = {"", longName + " \"x\"", "123456789", "b"};
    EXPECT_EQ(
        AssembledOutput(fields, selected, lines, context), ReferenceOutput(fields, selected, lines, context));
}

TEST(OutputLine, WritesEachValueAsALineCarriesIt)
{
    // Every length up to a few words, with each kind of byte at each place.
    const char specials[] = {' ', ',', '"', '\t', '\x01', '\x7f', '\xa0', 'A'};
    for (std::size_t length = 0; length < 40; ++length) {
        // For length 0 the loop still runs once, with the empty value left unchanged, and that
        // value must come out as nothing.
        for (std::size_t at = 0; at < std::max<std::size_t>(length, 1); ++at) {
            for (char special : specials) {
                std::string value(length, 'v');
                if (length > 0)
                    value[at] = special;
                std::string expected;
                // Only blank, comma, double quote, tab and 0x01 force quotes here; DEL, 0xA0 and a
                // letter pass as they are. For example, length 3 with a quote at 1 is v"v,
                // expected as "v""v".
                const bool quoted = value.find_first_of(std::string(" ,\"\t\x01", 5)) != std::string::npos;
                if (quoted)
                    expected += '"';
                for (char c : value) {
                    if (c == '"')
                        expected += '"';
                    expected += c;
                }
                if (quoted)
                    expected += '"';
                // The buffer is the size MaxOutputValueSize allows plus eight guard bytes of '#'.
                // The second check proves the writer stopped at the pointer it returned and
                // changed nothing after it.
                std::string out(MaxOutputValueSize(value.size()) + 8, '#');
                const std::size_t written
                    = static_cast<std::size_t>(WriteOutputValue(value, out.data()) - out.data());
                SCOPED_TRACE("length " + std::to_string(length) + " at " + std::to_string(at));
                EXPECT_EQ(out.substr(0, written), expected);
                EXPECT_EQ(out.substr(written).find_first_not_of('#'), std::string::npos);
            }
        }
    }
}

} // namespace
} // namespace tbdm
