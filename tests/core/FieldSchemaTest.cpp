/*
 * Pins the field schemas by number: each schema's field count, TIN type position and distinct
 * labels, the count of every type code across all schemas, sample descriptors at fixed positions,
 * and what out-of-range numbers give. Descriptors returns the raw strings that BuildFieldSchema
 * fills, each a type code character followed by the label, while LoadFields returns them split
 * into Field values.
 */
#include "core/schema/FieldSchema.h"
#include "core/schema/FormCatalogue.h"
#include "core/schema/TypeCodes.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace tbdm {
namespace {

// number indexes kFormCatalogue, fields is the expected count, and tinTypeIndex is the TIN type's
// position, with -1 for a schema that has none.
struct SchemaSummary {
    int number;
    std::size_t fields;
    int tinTypeIndex;
};

// The published field counts and TIN type positions: a lost or doubled descriptor shifts
// every later column of a tax return, so each schema is pinned here.
constexpr SchemaSummary kSummary[] = {
    {2, 86, -1},
    {3, 39, -1},
    {4, 22, -1},
    {5, 65, -1},
    {6, 22, -1},
    {7, 39, 11},
    {8, 32, 10},
    {9, 19, 10},
    {10, 28, 10},
    {11, 23, 10},
    {12, 48, 10},
    {13, 26, 10},
    {14, 21, 10},
    {15, 39, 10},
    {16, 31, 10},
    {17, 38, 10},
    {18, 44, 10},
    {19, 32, 10},
    {20, 40, 10},
    {21, 35, 10},
    {22, 30, 10},
    {23, 27, 10},
    {24, 47, 10},
    {25, 25, 10},
    {26, 24, 10},
    {27, 26, 10},
    {28, 25, 10},
    {29, 41, 10},
    {30, 19, 10},
    {31, 25, 10},
    {32, 63, -1},
    {33, 98, -1},
    {34, 32, 9},
};

std::vector<std::string> Descriptors(int number)
{
    std::vector<std::string> list;
    // The schema number goes in as one byte, which lets 0x80 + 32 be tested below.
    BuildFieldSchema(static_cast<std::uint8_t>(number), list);
    return list;
}

TEST(FieldSchema, EverySchemaHasItsCountAndTinTypePosition)
{
    std::size_t total = 0;
    for (const SchemaSummary& s : kSummary) {
        SCOPED_TRACE(kFormCatalogue[static_cast<std::size_t>(s.number)]);
        const auto fields = LoadFields(static_cast<std::uint8_t>(s.number));
        EXPECT_EQ(fields.size(), s.fields);
        EXPECT_EQ(TinTypeIndexOf(fields), s.tinTypeIndex);
        total += fields.size();
    }
    // The 33 field counts in kSummary sum to 1211.
    EXPECT_EQ(total, 1211u);
}

TEST(FieldSchema, TypeCodesOccurAsOftenAsPublished)
{
    std::map<char, int> counts;
    for (const SchemaSummary& s : kSummary) {
        for (const std::string& d : Descriptors(s.number))
            ++counts[d.front()];
    }
    // These counts also sum to 1211, so each descriptor adds exactly one code; '$' alone accounts
    // for 544 of them.
    const std::map<char, int> expected = {
        {'C', 7},
        {'c', 265},
        {'u', 28},
        {'w', 29},
        {'#', 6},
        {'E', 1},
        {'O', 1},
        {'o', 13},
        {'h', 13},
        {'p', 1},
        {'I', 217},
        {'b', 3},
        {'D', 6},
        {'d', 13},
        {'$', 544},
        {'n', 7},
        {'N', 27},
        {'T', 26},
        {'Y', 1},
        {'y', 2},
        {'g', 1},
    };
    EXPECT_EQ(counts, expected);
    // Each code that occurs must have a hint from TypeCodeHint.
    for (const auto& [code, count] : counts)
        EXPECT_TRUE(TypeCodeHint(std::string(1, code))) << code;
}

TEST(FieldSchema, NoSchemaRepeatsALabelAndClientIdClosesAlmostAll)
{
    for (const SchemaSummary& s : kSummary) {
        SCOPED_TRACE(kFormCatalogue[static_cast<std::size_t>(s.number)]);
        const auto fields = LoadFields(static_cast<std::uint8_t>(s.number));
        std::set<std::string> labels;
        for (const Field& f : fields)
            EXPECT_TRUE(labels.insert(f.label).second) << f.label;
        // Schema 2 opens with Client ID, schema 33 has none, and every other schema ends with it.
        if (s.number == 2)
            EXPECT_EQ(fields.front().label, "Client ID");
        else if (s.number == 33)
            EXPECT_FALSE(labels.contains("Client ID"));
        else
            EXPECT_EQ(fields.back().label, "Client ID");
    }
}

TEST(FieldSchema, PublishedExamplesSitAtTheirPositions)
{
    const auto misc = Descriptors(20);
    EXPECT_EQ(misc.front(), "$Name line 1");
    // Position 10 agrees with schema 20's TIN type index in kSummary.
    EXPECT_EQ(misc[10], "TTIN Type");
    EXPECT_EQ(misc[11], "NTaxpayer id");
    EXPECT_EQ(misc[13], "$Account number");
    EXPECT_EQ(misc[15], "IDirect sales indicator");
    EXPECT_EQ(misc[16], "I2nd TIN indicator");
    EXPECT_EQ(misc.back(), "$Client ID");

    const auto w2c = LoadFields(33);
    EXPECT_EQ(w2c.front().typeCode, "Y");
    EXPECT_EQ(w2c.front().label, "Year corrected");

    // Schemas 4 and 6 share one descriptor list, hence the same count of 22.
    EXPECT_EQ(Descriptors(4), Descriptors(6));
}

TEST(FieldSchema, NumbersOutsideTheCatalogueGiveNothingAndOnlySevenBitsCount)
{
    EXPECT_TRUE(Descriptors(35).empty());
    EXPECT_TRUE(Descriptors(127).empty());
    EXPECT_TRUE(Descriptors(0).empty());
    // 0x80 + 32 is 160, and dropping the high bit leaves 32, so both give the same list; 0, 35 and
    // 127 give nothing.
    EXPECT_EQ(Descriptors(0x80 + 32), Descriptors(32));
}

TEST(FieldSchema, DescriptorSplitsIntoTypeCodeAndLabel)
{
    EXPECT_EQ(TypeCodeOf("I2nd TIN indicator"), "I");
    EXPECT_EQ(FieldLabelOf("I2nd TIN indicator"), "2nd TIN indicator");
    // A descriptor holding a type code alone gives an empty label.
    EXPECT_EQ(FieldLabelOf("$"), "");
}

} // namespace
} // namespace tbdm
