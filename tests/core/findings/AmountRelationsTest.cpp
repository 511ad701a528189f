/*
 * Tests the checks that relate amounts within one record. FindingsOf selects every field in order,
 * marks the rejected amounts, runs Find with '.' as the decimal separator and renders each finding
 * as position:kind. The cases hold W-2 social security and Medicare amounts just inside and just
 * outside their bounds. Other cases cover amounts the rules rejected, forms the W-2 checks skip,
 * and the 1099-MISC filing threshold.
 */
#include "core/findings/AmountRelations.h"

#include <gtest/gtest.h>

#include <numeric>

namespace tbdm {
namespace {

// Every field selected, in order; each finding as "position:code ".
std::string FindingsOf(std::string_view form, const std::vector<Field>& fields,
    const std::vector<std::string_view>& values, const std::vector<char>& rejected = {})
{
    // With every field selected in order, a finding's position equals the field's index in the
    // list.
    std::vector<std::size_t> selected(fields.size());
    std::iota(selected.begin(), selected.end(), std::size_t{0});
    const AmountRelations relations(form, fields, selected);
    // Missing flags are padded with 0, so a case that names only the first four flags leaves the
    // last three amounts accepted.
    std::vector<char> rejectedOrNone = rejected;
    rejectedOrNone.resize(values.size(), 0);
    std::vector<RecordFinding> found;
    relations.Find(values, rejectedOrNone, '.', found);
    std::string text;
    for (const RecordFinding& finding : found)
        text += std::to_string(finding.position) + ":" + std::string(ProblemKindName(finding.kind)) + " ";
    return text;
}

// The expected positions index into this order: 0 is social security wages, 3 Medicare tax, 4
// tips.
const std::vector<Field> kW2 = {{"Social security wages", "c"}, {"Social security tax", "c"},
    {"Medicare wages and tips", "c"}, {"Medicare tax", "c"}, {"Social security tips", "c"},
    {"Not subject to FICA indicator", "I"}, {"Wages", "c"}};

// Each bound of 2016 with a value just inside and one just outside it.
TEST(AmountRelations, W2SocialSecurityAndMedicare)
{
    // Worked numbers: 6.2% of 50,000 is 3,100 and 1.45% is 725, so tax off by 1.00 passes and by
    // 1.01 is found. At the base of 118,500 the most tax is 7,347.00.
    struct Case {
        const char* name;
        std::vector<std::string_view>
            values; // ss wages, ss tax, Medicare wages, Medicare tax, tips, FICA, wages
        std::string findings;
    };
    const Case cases[] = {
        {"consistent", {"50000.00", "3100.00", "50000.00", "725.00", "", "", "50000"}, ""},
        {"at the wage base", {"118,500.00", "7347.00", "118500.00", "1718.25", "", "", "1"}, ""},
        {"a cent above the base", {"118500.01", "7347.00", "118500.01", "1718.25", "", "", "1"},
            "0:ss-wages-above-base "},
        {"tips take it above", {"118000", "7347.00", "118500.01", "1718.25", "500.01", "", "1"},
            "0:ss-wages-above-base "},
        {"tax a cent above the most", {"118500", "7347.01", "118500", "1718.25", "", "", "1"},
            "1:ss-tax-above-maximum "},
        {"tax 1.00 off 6.2%", {"50000", "3101.00", "50000", "725", "", "", "1"}, ""},
        {"tax 1.01 above 6.2%", {"50000", "3101.01", "50000", "725", "", "", "1"}, "1:ss-tax-rate "},
        {"tax 1.01 below 6.2%", {"50000", "3098.99", "50000", "725", "", "", "1"}, "1:ss-tax-rate "},
        {"tips in the base", {"40000", "3100.00", "50000", "725", "10000", "", "1"}, ""},
        {"Medicare wages a cent short", {"50000", "3100", "49999.99", "725", "", "", "1"},
            "2:medicare-wages-below-ss "},
        {"Medicare tax 1.00 short", {"50000", "3100", "50000", "724.00", "", "", "1"}, ""},
        {"Medicare tax 1.01 short", {"50000", "3100", "50000", "723.99", "", "", "1"},
            "3:medicare-tax-rate "},
        {"Medicare tax 1.01 over", {"50000", "3100", "50000", "726.01", "", "", "1"}, "3:medicare-tax-rate "},
        // 1.45% of 300,000.00 is 4,350.00; 0.9% of the 100,000.00 above 200,000.00 is 900.00 more.
        {"additional Medicare tax", {"118500", "7347", "300000", "5251.00", "", "", "1"}, ""},
        {"past the additional", {"118500", "7347", "300000", "5251.01", "", "", "1"}, "3:medicare-tax-rate "},
        {"without the additional", {"118500", "7347", "300000", "4349.00", "", "", "1"}, ""},
        {"below 1.45%", {"118500", "7347", "300000", "4348.99", "", "", "1"}, "3:medicare-tax-rate "},
        {"tax without wages", {"0", "0.01", "0", "0", "", "", "100"}, "1:ss-tax-without-wages "},
        {"every amount zero", {"0", "", "0.00", "-0", "", "", "$0"}, "0:w2-amounts-zero "},
        {"not subject to FICA", {"0", "9999", "0", "0", "", "Yes", "0"}, ""},
        {"FICA indicator empty", {"0", "", "0", "0", "", "", "0"}, "0:w2-amounts-zero "},
    };
    // The trace names the failing case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindingsOf("W-2", kW2, c.values), c.findings);
    }
}

// An amount the rules reject is unknown: no check that needs it is made; the others are.
TEST(AmountRelations, RejectedAmountsDecideNothing)
{
    // Both taxes are rejected, so the tax checks are not made. Wages of 200,000 above the base and
    // Medicare wages of 100,000 below them are still found.
    const std::vector<std::string_view> values = {"200000", "x", "100000", "x", "", "", "0"};
    EXPECT_EQ(
        FindingsOf("W-2", kW2, values, {0, 1, 0, 1}), "0:ss-wages-above-base 2:medicare-wages-below-ss ");
    // With tips rejected, the all-zero finding is not made either.
    EXPECT_EQ(FindingsOf("W-2", kW2, {"0", "0", "0", "0", "x", "", "0"}, {0, 0, 0, 0, 1}), "");
}

// Only the W-2 itself: a correction holds differences, W-2G gambling winnings.
TEST(AmountRelations, OtherFormsOfTheW2FamilyAreLeftAlone)
{
    // Tax of 9,999 with zero wages would be found on a W-2.
    for (const std::string_view form : {"W-2C", "W-2G", "1099-MISC"})
        EXPECT_EQ(FindingsOf(form, kW2, {"0", "9999", "0", "0", "", "", "0"}), "") << form;
}

TEST(AmountRelations, Form1099MiscPaymentsBelowTheFilingThreshold)
{
    const std::vector<Field> fields
        = {{"Rents", "c"}, {"Royalties", "c"}, {"Nonemployee compensation", "c"}, {"Other income", "c"}};
    struct Case {
        std::vector<std::string_view> values;
        std::string findings;
    };
    // A payment of 599.99 or 9.99 is found and one of 600 or 10 is not; zero and empty never are.
    const Case cases[] = {
        {{"600.00", "10.00", "600", "5.00"}, ""},
        {{"599.99", "9.99", "599.99", ""},
            "0:below-filing-threshold 1:below-filing-threshold "
            "2:below-filing-threshold "},
        {{"0.01", "0", "", "0.01"}, "0:below-filing-threshold "},
        {{"0", "", "0.00", "0"}, ""},
        // The output drops the minus of an amount that cannot be negative.
        {{"-5.00", "1,000", "$650", "0"}, "0:below-filing-threshold "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.findings);
        EXPECT_EQ(FindingsOf("1099-MISC", fields, c.values), c.findings);
    }
    // The threshold check is for 1099-MISC alone, so 1099-NEC amounts of 5 give nothing.
    EXPECT_EQ(FindingsOf("1099-NEC", fields, {"5", "5", "5", "5"}), "");
}

} // namespace
} // namespace tbdm
