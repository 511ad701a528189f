/*
 * Checks that the currency value rule matches its two building blocks over a wide set of amount
 * texts, for each decimal symbol and for codes "C" and "c". ApplyValueRule must store exactly
 * NormCurrency's result of the trimmed value when ParseCurrency takes it, and, under "c", the
 * amount must not be below zero. Otherwise it must throw UserError and leave the slot untouched.
 * CheckValueRule must accept the same values, and IsCurrency must agree with ParseCurrency on
 * every normalised text.
 */
#include "core/messages/UserError.h"
#include "core/rules/Normalisers.h"
#include "core/rules/Readers.h"
#include "core/rules/ValueRules.h"
#include "core/text/TextHelpers.h"
#include "support/FixedClock.h"
#include "support/ReferenceValueRule.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tbdm {
namespace {

// Amounts of every shape the quick paths tell apart, and the 64-bit edges the exact reader
// knows: the currency rule must keep exactly what NormCurrency gives for the trimmed value when
// ParseCurrency takes it (and, for "c", finds it not negative), and reject the rest.
std::vector<std::string> Amounts()
{
    std::vector<std::string> amounts = {"", "0", "-", ".", "-.", "+", "$", ",", "$,+", "-0",
        "00000000000000000000001", "0.0000000000000000000000001", "12345678901234", "123456789012345",
        "99999999999999.99995", "-99999999999999.99995", "922337203685477.5807", "922337203685477.58075",
        "922337203685477.5808", "-922337203685477.5808", "-922337203685477.58085", "-922337203685477.58084",
        "0922337203685477.5807", "1e14", "1E15", "9.2e14", "1e-400", "1e499", "1e500", "1.2.3", "1-2", "--1",
        "-$5", "$-5", "5-", "--5", "12-50", "1E-3", "-1E-3", "-0", "--0", "$-1,000", "(100)", "1 000", " $ 5",
        "$1,234,567.89", "+1,234.50", "12,34", "1_000", "0x10",
        "\xa0"
        "5",
        "5\xa0", "9999999999999999999999999999.5", "123456789012345678901234567890123"};
    // A fixed seed makes the 3000 random texts the same on each run, so a failure can be replayed.
    std::mt19937 random(2016);
    const std::string pieces[] = {"0", "1", "9", "5", ".", "$", ",", "+", "-", "e", " "};
    for (int i = 0; i < 3000; ++i) {
        std::string amount;
        // Lengths run from 0 to 19, so empty texts come up too.
        const int length = static_cast<int>(random() % 20);
        for (int j = 0; j < length; ++j)
            amount += random() % 3 == 0 ? pieces[random() % std::size(pieces)] : pieces[random() % 4];
        amounts.push_back(amount);
    }
    return amounts;
}

TEST(CurrencyRule, StoresWhatNormCurrencyGivesWhenParseCurrencyTakesIt)
{
    const FixedClock clock(2016);
    for (const char decimalSymbol : {'.', ','}) {
        RegionalSettings regional;
        regional.decimalSymbol = decimalSymbol;
        const ValueRuleContext context{"/x/extract.txt", regional, clock};
        for (const char* code : {"C", "c"}) {
            const std::vector<Field> fields = {{"Amount", code}};
            for (const std::string& amount : Amounts()) {
                SCOPED_TRACE(std::string(code) + " [" + amount + "] " + decimalSymbol);
                const std::string normalised = NormCurrency(Trim(amount), code[0]);
                const std::optional<std::int64_t> parsed = ParseCurrency(normalised, decimalSymbol);
                EXPECT_EQ(IsCurrency(normalised, decimalSymbol), parsed.has_value());
                // An amount that may not be negative is one only when it is not below zero.
                const bool accepted = parsed && (code[0] == 'C' || *parsed >= 0);
                // The marker shows whether ApplyValueRule wrote the slot: after a rejection it
                // must still read "before".
                std::vector<std::string> values = {"before"};
                try {
                    ApplyValueRule(amount, 1, 0, 0, fields, values, -1, context);
                    EXPECT_TRUE(accepted);
                    EXPECT_EQ(values[0], normalised);
                } catch (const UserError&) {
                    EXPECT_FALSE(accepted);
                    EXPECT_EQ(values[0], "before");
                }
                bool checked = true;
                try {
                    // CheckValueRule judges the same value without storing it, and it must accept
                    // exactly the values that ApplyValueRule stores.
                    CheckValueRule({amount, 1, 0, fields[0]}, context);
                } catch (const UserError&) {
                    checked = false;
                }
                EXPECT_EQ(checked, accepted);
            }
        }
    }
}

} // namespace
} // namespace tbdm
