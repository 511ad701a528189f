/*
 * Tests ApplyValueRule, which reads one raw value by the type code of its schema field and stores
 * the normalised text in that field's entry of the record. A rejected value instead throws
 * UserError, naming the extract, record, field and line as supplied. The fixture holds kFields, a
 * record of RecordDefault values, and a context of path, regional settings and a FixedClock at
 * 2016. A TIN also writes the entry at the TIN type index. The later tests check that
 * RuleMayReject, IsPlainIndicator, IsPlainDeliveryPoint and the PlainShapeValue fast path agree
 * with the full rules.
 */
#include "core/rules/ValueRules.h"
#include "support/ReferenceValueRule.h"

#include "core/messages/UserError.h"
#include "core/schema/TypeCodes.h"
#include "support/FixedClock.h"
#include "support/NoShortcut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tbdm {
namespace {

// One field of every type code, plus one code without a rule; the TIN type field comes
// before the TIN, as in every form that has both.
const std::vector<Field> kFields = {
    {"Payer TIN Type", "T"},
    {"Payer TIN", "N"},
    {"Gain or Loss", "C"},
    {"Rents", "c"},
    {"Number of Employees", "w"},
    {"Shares", "#"},
    {"Origin Code", "O"},
    {"Offer Code", "o"},
    {"Safe Harbor Code", "h"},
    {"Plan Start Month", "p"},
    {"Name", "$"},
    {"FATCA Filing", "I"},
    {"Employee SSN", "n"},
    {"Year Corrected", "Y"},
    {"Year of Contribution", "y"},
    {"Date Acquired", "D"},
    {"Date Sold", "d"},
    {"Date of Birth", "b"},
    {"Delivery Point", "u"},
    {"Type of Wager", "g"},
    {"Event Code", "E"},
    {"Unchecked", "Z"},
};
// Passed to ApplyValueRule so that a TIN can store the type it implies; -1 is passed where a
// record has no such field.
constexpr int kTinTypeIndex = 0;

// Matches on the first character of each type code only. A code not listed yields kFields.size().
std::size_t IndexOf(char typeCode)
{
    const auto found = std::find_if(kFields.begin(), kFields.end(),
        [typeCode](const Field& f) { return f.typeCode.front() == typeCode; });
    return static_cast<std::size_t>(found - kFields.begin());
}

// Gives a fresh record in schema order, each entry the RecordDefault of its field's type code.
std::vector<std::string> RecordDefaults(const std::vector<Field>& fields)
{
    std::vector<std::string> values;
    for (const Field& field : fields)
        values.emplace_back(RecordDefault(field.typeCode));
    return values;
}

class ValueRules : public ::testing::Test {
protected:
    // Applies the raw line as record 1, value index 0, writing into m_values.
    void Apply(char typeCode, std::string_view rawLine)
    {
        ApplyValueRule(rawLine, 1, 0, IndexOf(typeCode), kFields, m_values, kTinTypeIndex, m_context);
    }

    std::string& Value(char typeCode)
    {
        return m_values[IndexOf(typeCode)];
    }

    // The phrase and quoted line that end the message of a rejected value, which must leave
    // its entry as it was.
    void ExpectRejected(char typeCode, std::string_view rawLine, std::string_view phrase)
    {
        SCOPED_TRACE(std::string(1, typeCode) + " [" + std::string(rawLine) + "]");
        // A sentinel the rule would never produce, so the final check shows the entry was not
        // overwritten, not even with a default.
        Value(typeCode) = "before";
        // A copy of the whole record, so a write to any entry, the TIN type included, is caught.
        const std::vector<std::string> valuesBefore = m_values;
        try {
            Apply(typeCode, rawLine);
            ADD_FAILURE() << "accepted as [" << Value(typeCode) << "]";
        } catch (const UserError& error) {
            // The raw line must appear in double quotes exactly as given, blanks and tabs kept.
            const std::string ending = std::string(phrase) + '"' + std::string(rawLine) + '"';
            const std::string message = error.what();
            EXPECT_TRUE(message.ends_with(ending)) << message;
        }
        EXPECT_EQ(m_values, valuesBefore);
    }

    // Members are built in declaration order, so m_clock exists before m_context is built from it.
    const FixedClock m_clock{2016};
    ValueRuleContext m_context{"C:\\Extracts\\extract.txt", RegionalSettings{}, m_clock};
    std::vector<std::string> m_values = RecordDefaults(kFields);
};

// Each row sets a sentinel, applies the line and compares the stored text. Currency drops '$' and
// thousand commas but keeps the written decimals and exponent, and 'c' also drops its minus. A
// whole number may be written with decimals that read as an integer, so the near-5 row gives 5.
// Hex forms are stored as written, and '#' loses its commas, so 1,5 becomes 15.
TEST_F(ValueRules, StoreTheNormalisedValue)
{
    struct Case {
        char typeCode;
        std::string_view rawLine;
        std::string_view stored;
    };
    // Dates are stored as MMDDYYYY from slashed forms or digit runs, so 10216 is 01022016.
    // Two-digit years fall around 2016, so 50 is 1950. A required 'D' must read, while 'd', 'b'
    // and 'y' store nothing for an unreadable value. 'T' maps 1 and 2 to EIN and SSN and empty to
    // N/A.
    const Case cases[] = {
        {'C', "$1,234.50", "1234.50"},
        {'C', "$ 1,234.50", " 1234.50"},
        {'C', "  -1,000\t", "-1000"},
        {'C', "", "0"},
        {'C', "1.23456", "1.23456"},
        {'C', "1E3", "1E3"},
        {'C', "-922337203685477.5808", "-922337203685477.5808"},
        {'c', "-1,000", "1000"},
        {'c', "-12.50", "12.50"},
        {'c', "$-1,000", "1000"},
        {'c', "1E-3", "1E-3"},
        {'c', "-1E-3", "1E-3"},
        {'c', "922337203685477.5807", "922337203685477.5807"},
        {'w', "1,000", "1000"},
        {'w', "+5", "5"},
        {'w', "-5", "-5"},
        {'w', "5.0", "5"},
        {'w', "2147483647", "2147483647"},
        {'w', "$10", "$10"},
        {'w', "0x1F", "0x1F"},
        {'w', "", "0"},
        {'w', "5.0000000000000004441976300673111666128534125164151191711425", "5"},
        {'#', "1,5", "15"},
        {'#', ".", "."},
        {'#', "$1.25", "1.25"},
        {'#', "", "0"},
        {'T', "", "N/A"},
        {'T', "1", "EIN"},
        {'T', "2", "SSN"},
        {'T', "3", "3"},
        {'T', "ein", "ein"},
        {'I', "yes", "X"},
        {'I', "True", "X"},
        {'I', "t", "X"},
        {'I', "1", "X"},
        {'I', "x", "X"},
        {'I', "No", ""},
        {'I', "f", ""},
        {'I', "0", ""},
        {'I', "NULL", ""},
        {'I', "null", ""},
        {'I', "", ""},
        {'n', "123-45-6789", "123456789"},
        {'n', " 123 45 6789 ", "123456789"},
        {'n', "123456789", "123456789"},
        {'n', "", ""},
        {'Y', "16", "2016"},
        {'Y', "50", "1950"},
        {'Y', "2016", "2016"},
        {'Y', "-1", "-1"},
        {'y', "16", "2016"},
        {'y', "216", ""},
        {'y', "20161", ""},
        {'y', "ab", ""},
        {'D', "123116", "12312016"},
        {'D', "12312016", "12312016"},
        {'D', "12/31/16", "12312016"},
        {'D', "12/31/2016", "12312016"},
        {'D', "1/2/16", "01022016"},
        {'D', "10216", "01022016"},
        {'D', "010166", "01011966"},
        {'D', "010165", "01012065"},
        {'D', "12/31", "12312016"},
        {'D', "2/29/2016", "02292016"},
        // Unreadable dates where none is required are dropped without complaint.
        {'d', "2/29/2015", ""},
        {'d', "13/01/2016", ""},
        {'d', "00000000", ""},
        {'d', "12/31/16", "12312016"},
        {'b', "20160102", ""},
        {'b', "1/2/16", "01022016"},
        {'u', "7", "07"},
        {'u', "07", "07"},
        {'u', "", ""},
        {'g', "9", "9"},
        {'g', " 1 ", "1"},
        {'$', "  a, b \r", "a, b"},
        {'o', " 1a ", "1a"},
        {'h', "2c", "2c"},
        {'p', "00", "00"},
        {'O', "a", "A"},
        {'O', "", ""},
        // The event code is kept, upper-cased; a code without a rule keeps the value as is.
        {'E', " aBc ", "ABC"},
        {'E', "", ""},
        {'Z', " x y ", "x y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.typeCode) + " [" + std::string(c.rawLine) + "]");
        Value(c.typeCode) = "before";
        EXPECT_NO_THROW(Apply(c.typeCode, c.rawLine));
        EXPECT_EQ(Value(c.typeCode), c.stored);
    }
}

// ExpectRejected checks the message ending and that the record is left whole. 'c' drops a single
// leading minus, but a second minus or one after digits fails. An SSN or TIN needs exactly nine
// digits, 'g' takes only 1 to 9, and 'u' takes at most two digits.
TEST_F(ValueRules, RejectWithThePhraseOfTheTypeCode)
{
    struct Case {
        char typeCode;
        std::string_view rawLine;
        std::string_view phrase;
    };
    const Case cases[] = {
        {'C', "(100)", "to an invalid currency value "},
        {'C', "12 USD", "to an invalid currency value "},
        {'C', "1.2.3", "to an invalid currency value "},
        {'C', "922337203685477.5808", "to an invalid currency value "},
        {'c', " 1E15 ", "to an invalid currency value "},
        {'c', "1-2", "to an invalid currency value "},
        {'c', "--5", "to an invalid currency value "},
        {'c', "12-50", "to an invalid currency value "},
        {'c', "-$-5", "to an invalid currency value "},
        {'#', "12%", "to an invalid floating point value "},
        {'#', "1E5000", "to an invalid floating point value "},
        {'w', "5.5", "to an invalid whole number value "},
        {'w', "2147483648", "to an invalid whole number value "},
        {'w', "1E500", "to an invalid whole number value "},
        {'w', "abc", "to an invalid whole number value "},
        {'I', "2", "to an invalid indicator value "},
        {'I', "on", "to an invalid indicator value "},
        {'n', "12345678", "to an invalid SSN "},
        {'n', "1234567890", "to an invalid SSN "},
        {'n', "12345678901", "to an invalid SSN "},
        {'n', "123-45-678A", "to an invalid SSN "},
        {'n', "12345678A", "to an invalid SSN "},
        {'N', "12-345678", "to an invalid TIN "},
        {'N', "1234567890", "to an invalid TIN "},
        {'N', "123456789012", "to an invalid TIN "},
        {'Y', "216", "to an invalid (required) year "},
        {'Y', "20161", "to an invalid (required) year "},
        {'Y', "ab", "to an invalid (required) year "},
        {'Y', "", "to an invalid (required) year "},
        {'D', "2/29/2015", "to an invalid (required) date "},
        {'D', "13/01/2016", "to an invalid (required) date "},
        {'D', "20160102", "to an invalid (required) date "},
        {'D', "  ", "to an invalid (required) date "},
        {'u', "100", "to an invalid USPS Delivery Point "},
        {'u', "-1", "to an invalid USPS Delivery Point "},
        {'u', "7.0", "to an invalid USPS Delivery Point "},
        {'g', "10", "to an invalid code "},
        {'g', "0", "to an invalid code "},
        {'g', "", "to an invalid code "},
    };
    for (const Case& c : cases)
        ExpectRejected(c.typeCode, c.rawLine, c.phrase);
}

// A dashed TIN overwrites the type: a dash after two digits gives EIN, and dashes after three and
// five give SSN. An empty TIN gives N/A, and nine plain digits leave the type as it was.
TEST_F(ValueRules, TheTinSetsTheTinTypeOfItsRecord)
{
    struct Case {
        std::optional<std::string_view> tinType; // not ticked when empty
        std::string_view tin;
        std::string_view storedTin;
        std::string_view storedTinType;
    };
    const Case cases[] = {
        {"2", "12-3456789", "123456789", "EIN"},
        {std::nullopt, "123-45-6789", "123456789", "SSN"},
        {"1", "", "", "N/A"},
        {std::nullopt, "123456789", "123456789", "N/A"},
        {"1", "123456789", "123456789", "EIN"},
        {"ein", "123456789", "123456789", "ein"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tin));
        // A fresh record for each row, so one row's TIN type does not carry into the next.
        m_values = RecordDefaults(kFields);
        // The type goes in first, as in kFields, so whatever the TIN does to it is what remains.
        if (c.tinType)
            Apply('T', *c.tinType);
        Apply('N', c.tin);
        EXPECT_EQ(Value('N'), c.storedTin);
        EXPECT_EQ(Value('T'), c.storedTinType);
    }

    // A rejected TIN leaves the TIN type as supplied.
    m_values = RecordDefaults(kFields);
    Apply('T', "2");
    EXPECT_THROW(Apply('N', "1234567890"), UserError);
    EXPECT_EQ(Value('T'), "SSN");
}

// The TIN is the entry at index 1 here. With -1 as the type index its dashes are still dropped,
// but no other entry changes.
TEST_F(ValueRules, WithoutATinTypeFieldTheDerivedTypeIsStoredNowhere)
{
    const std::vector<Field> fields = {{"Employee SSN", "n"}, {"Incorrect SSN", "N"}, {"Name", "$"}};
    std::vector<std::string> values = RecordDefaults(fields);
    ApplyValueRule("12-3456789", 1, 0, 1, fields, values, -1, m_context);
    EXPECT_EQ(values, (std::vector<std::string>{"", "123456789", ""}));
}

TEST_F(ValueRules, TheMessageNamesRecordFieldAndTheLineAsSupplied)
{
    // The third value of the second record stands for a field further on in the schema.
    const std::size_t schemaIndex = IndexOf('c');
    // Field # comes from the value's position in the line, not its schema index, so the two must
    // differ for the check to tell them apart.
    ASSERT_NE(schemaIndex, 2u);
    try {
        // Value index 2 is zero-based and is printed as Field # 3.
        ApplyValueRule("  (100) ", 2, 2, schemaIndex, kFields, m_values, kTinTypeIndex, m_context);
        FAIL() << "accepted";
    } catch (const UserError& error) {
        EXPECT_EQ(std::string(error.what()),
            "EXTRACT = C:\\Extracts\\extract.txt\r\n\r\n"
            "Record # 2, Field # 3\r\n"
            "Destination field \"Rents\" maps to an invalid currency value \"  (100) \"");
    }
    // An indicator is quoted as supplied, not upper-cased.
    try {
        ApplyValueRule("\ton ", 12, 0, IndexOf('I'), kFields, m_values, kTinTypeIndex, m_context);
        FAIL() << "accepted";
    } catch (const UserError& error) {
        EXPECT_EQ(std::string(error.what()),
            "EXTRACT = C:\\Extracts\\extract.txt\r\n\r\n"
            "Record # 12, Field # 1\r\n"
            "Destination field \"FATCA Filing\" maps to an invalid indicator value \"\ton \"");
    }
}

// The program passes US settings; other settings change what is read as the text says.
TEST_F(ValueRules, FollowOtherRegionalSettingsWhenGiven)
{
    // With ',' as the decimal symbol, 12,50 is stored for 'c' as 1250.
    m_context.regional = RegionalSettings{',', '.', DateOrder::DayMonthYear};
    Apply('c', "12,50");
    EXPECT_EQ(Value('c'), "1250");
    ExpectRejected('c', "1.234", "to an invalid currency value ");
    ExpectRejected('#', "1.5", "to an invalid floating point value ");
    ExpectRejected('D', "31.12.2016", "to an invalid (required) date ");
    Apply('d', "31122016");
    EXPECT_EQ(Value('d'), "");

    // Day first with '/' reads 01/02/2016 as 1 February, stored month first as 02012016.
    m_context.regional = RegionalSettings{'.', '/', DateOrder::DayMonthYear};
    Apply('D', "01/02/2016");
    EXPECT_EQ(Value('D'), "02012016");
}

// The real clock shows that the year comes from the context passed, not from the fixture's 2016.
TEST_F(ValueRules, DatesWithoutAYearTakeTheYearOfTheClockPassed)
{
    const SystemClock systemClock;
    const ValueRuleContext context{m_context.extractPath, m_context.regional, systemClock};
    std::vector<std::string> values(kFields.size());
    ApplyValueRule("12/31", 1, 0, IndexOf('D'), kFields, values, kTinTypeIndex, context);
    EXPECT_EQ(values[IndexOf('D')], "1231" + std::to_string(systemClock.CurrentYear()));
}

// A full check asks no rule for the codes whose rule cannot reject: whatever the value, each
// of them accepts it.
TEST(ValueRulesWithoutTheRule, RulesThatRejectNothingAcceptEveryValue)
{
    const FixedClock clock(2016);
    const ValueRuleContext context{"x.txt", RegionalSettings{}, clock};
    // Every code from 1 to 127 that RuleMayReject clears is given a spread of odd values.
    // JudgeValue must return no error for each, which lets a full check skip those codes.
    for (int c = 1; c < 128; ++c) {
        const char code = static_cast<char>(c);
        if (RuleMayReject(code))
            continue;
        const Field field{"Value", std::string(1, code)};
        for (const char* value : {"", "???", "-1e999", "99/99/9999", "\xFF\xFE", "X Y", "123-45-678"}) {
            SCOPED_TRACE(testing::Message() << code << " [" << value << "]");
            EXPECT_EQ(JudgeValue({value, 1, 0, field}, context), std::nullopt);
        }
    }
}

// An indicator of the common shapes is one its rule accepts; every other one-letter value
// is left to the rule.
TEST(ValueRulesWithoutTheRule, PlainIndicatorsAreOnesTheRuleAccepts)
{
    const FixedClock clock(2016);
    const ValueRuleContext context{"x.txt", RegionalSettings{}, clock};
    const Field field{"Value", "I"};
    // Every single byte, and the empty string at c == 0, goes to IsPlainIndicator. Each value it
    // accepts must pass the full rule, but the reverse is not required, since "Yes" is accepted
    // only by the rule.
    for (int c = 0; c < 256; ++c) {
        const std::string value(c == 0 ? 0 : 1, static_cast<char>(c));
        if (!IsPlainIndicator(value))
            continue;
        SCOPED_TRACE(c);
        EXPECT_EQ(JudgeValue({value, 1, 0, field}, context), std::nullopt);
    }
    for (const std::string_view value : {"XX", "-", "2", " X", "Yes"})
        EXPECT_FALSE(IsPlainIndicator(value)) << value;
}

// The same for a delivery point: nothing, or one or two digits.
TEST(ValueRulesWithoutTheRule, PlainDeliveryPointsAreOnesTheRuleAccepts)
{
    const FixedClock clock(2016);
    const ValueRuleContext context{"x.txt", RegionalSettings{}, clock};
    const Field field{"Value", "u"};
    // Every plain shape: empty, 0 to 9 with and without a leading zero, and 10 to 99.
    std::vector<std::string> values{""};
    for (int i = 0; i < 10; ++i) {
        values.push_back(std::to_string(i));
        values.push_back("0" + std::to_string(i));
    }
    for (int i = 10; i < 100; ++i)
        values.push_back(std::to_string(i));
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        EXPECT_TRUE(IsPlainDeliveryPoint(value));
        EXPECT_EQ(JudgeValue({value, 1, 0, field}, context), std::nullopt);
    }
    // Values just outside the shape: three digits, a sign, a trailing blank, letters, and ':', the
    // character after '9'.
    for (const std::string_view value : {"100", "-1", "1 ", "a", "1a", "a1", ":"})
        EXPECT_FALSE(IsPlainDeliveryPoint(value)) << value;
}

// The fast path of the common shapes must say and make what the full readers do, around every
// edge of those shapes and with a decimal symbol that the rules also drop.
TEST(ValueRulesFastPath, GivesTheFullReadersVerdictAndText)
{
    const FixedClock clock(2016);
    const char* const values[] = {"", "0", "7", "007", "5.", ".5", ".", "5..0", "12.50", "-3", "1,234",
        "123456789", "1234567890", "2147483648", "123456789012345", "1234567890123456", "12.345678901234",
        "0.0", "00.5", " 42 ", "4 2", "$5", "5,", ",5"};
    // Each value goes through NormaliseValue once with PlainShapeValue and once with NoShortcut,
    // under each decimal symbol. The stored text, or the message of a rejection, must be the same
    // on both paths.
    for (const char decimalSymbol : {'.', ','}) {
        const ValueRuleContext context{
            "x.txt", RegionalSettings{decimalSymbol, '/', DateOrder::MonthDayYear}, clock};
        for (const char* code : {"C", "c", "w", "#"}) {
            const Field field{"Value", code};
            for (const char* value : values) {
                SCOPED_TRACE(testing::Message() << code << " [" << value << "] " << decimalSymbol);
                std::string outcomes[2];
                const ValueShortcut shortcuts[] = {PlainShapeValue, NoShortcut};
                for (std::size_t path = 0; path < std::size(shortcuts); ++path) {
                    // A fresh scratch for each path, so neither run sees what the other left
                    // behind.
                    ValueScratch scratch;
                    std::string& outcome = outcomes[path];
                    try {
                        outcome = std::string(
                            NormaliseValue({value, 1, 0, field}, context, scratch, shortcuts[path]).value);
                    } catch (const UserError& error) {
                        // A rejection is compared by its full message, so both paths must fail in
                        // the same words.
                        outcome = error.what();
                    }
                }
                EXPECT_EQ(outcomes[0], outcomes[1]);
            }
        }
    }
}

} // namespace
} // namespace tbdm
