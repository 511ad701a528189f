/*
 * Checks the form selector's state as plain values: typed text completes, ignoring case, to the
 * first catalogue form it begins, with the completed tail selected. Deleted text, text matching no
 * form and a run's setting of the text are upper-cased but not completed.
 */
#include <gtest/gtest.h>

#include "app/mainwindow/FormSelector.h"

namespace tbdm::app {
namespace {

TEST(FormSelectorTest, TypingCompletesTheFirstFormThatBeginsWithTheText)
{
    struct Case {
        const char* typed;
        SelectorEdit edit;
        SelectorState shown;
    };
    // "1099-M" becomes "1099-MISC" at 17 with the three-letter tail selected from 6; "W" becomes
    // "W-2" at 29 with "-2" selected from 1.
    const Case cases[] = {
        {"1099-M", SelectorEdit::Typed, {"1099-MISC", 17, 6, 3}},
        {"1099-m", SelectorEdit::Typed, {"1099-MISC", 17, 6, 3}},
        {"W", SelectorEdit::Typed, {"W-2", 29, 1, 2}},
        {"W-2C", SelectorEdit::Typed, {"W-2C", 30, 4, 0}},
        {"1099-", SelectorEdit::Deleted, {"1099-", 8, 0, 0}},
        {"1099-MZ", SelectorEdit::Typed, {"1099-MZ", -1, 0, 0}},
        {"", SelectorEdit::Typed, {"", -1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(SelectorAfterEdit(c.typed, c.edit), c.shown);
    }
}

TEST(FormSelectorTest, ARunSetsTheTextUpperCasedWithoutCompletingIt)
{
    EXPECT_EQ(SelectorSetTo("w-2c"), (SelectorState{"W-2C", 30, 0, 0}));
    EXPECT_EQ(SelectorSetTo("w"), (SelectorState{"W", 29, 0, 0}));
    EXPECT_EQ(SelectorPicked(0), (SelectorState{"1095-B", 0, 0, 0}));
    EXPECT_EQ(SelectorPicked(-1), SelectorState{});
}

} // namespace
} // namespace tbdm::app
