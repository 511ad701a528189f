/*
 * Tests how the main window reacts to picking a form, ticking and selecting rows, and the Display
 * button. Each test calls the window's handlers directly and then compares what RecordingView
 * recorded, and any message ScriptedUserInterface collected, with the expected result. HintOf
 * takes the expected hint from the field schema itself, so the window's hints are checked against
 * the schema and not against the window's own state.
 */
#include <gtest/gtest.h>

#include "app/mainwindow/MainWindow.h"
#include "core/schema/FieldSchema.h"
#include "core/schema/TypeCodes.h"
#include "support/RecordingView.h"
#include "support/ScriptedUserInterface.h"

namespace tbdm::app {
namespace {

// The first test shows that this selector position selects "W-2".
constexpr int kW2Position = 29;
constexpr std::uint8_t kW2Form = 32;

// Reads the row's type code from the schema and returns its hint; the dereference expects that
// type code to have a hint.
std::string HintOf(int row)
{
    return std::string(*TypeCodeHint(LoadFields(kW2Form)[static_cast<std::size_t>(row)].typeCode));
}

class MainWindowTest : public testing::Test {
protected:
    test::ScriptedUserInterface ui;
    test::RecordingView view;
    MainWindow window{ui, view, "tbdatamerge"};
};

TEST_F(MainWindowTest, PickingAFormListsItsFieldsUnticked)
{
    window.coFormChange(kW2Position);
    EXPECT_EQ(view.selector.text, "W-2");
    EXPECT_EQ(view.header, "CHECK ALL FIELDS FOR WHICH YOU WILL BE SUPPLYING DATA");
    ASSERT_EQ(view.rows.size(), 63u);
    // The rows handed to the view are the same as those the window keeps.
    EXPECT_EQ(view.rows, window.Rows());
    EXPECT_EQ(window.CountTickedFields(), 0);
    EXPECT_FALSE(view.displayEnabled);
}

TEST_F(MainWindowTest, TicksShowTheHintMakeTheRowCurrentAndEnableDisplay)
{
    window.coFormChange(kW2Position);
    // Ticking row 19 shows its hint, makes it the current row and enables Display, because one
    // field is now ticked.
    window.lvDestinationCheckStateChange(19, true);
    EXPECT_EQ(view.hint, HintOf(19));
    EXPECT_EQ(view.currentRow, 19);
    EXPECT_TRUE(view.displayEnabled);
    // Selecting row 18 replaces the hint even though row 19 is still the only ticked row.
    window.lvDestinationSelectItem(18);
    EXPECT_EQ(view.hint, HintOf(18)) << "selecting shows the hint without ticking";
    // Unticking the only ticked row clears the hint and disables Display again.
    window.lvDestinationCheckStateChange(19, false);
    EXPECT_EQ(view.hint, "");
    EXPECT_FALSE(view.displayEnabled);
    // There are 63 rows, so row 400 is out of range and nothing is ticked.
    window.lvDestinationCheckStateChange(400, true);
    EXPECT_EQ(window.CountTickedFields(), 0) << "a row that is not there is ignored";
}

TEST_F(MainWindowTest, DisplayBuildsTheTemplateOfTheTickedRows)
{
    // A typed form name goes through a lookup of its own, separate from picking a position.
    window.coFormChange("W-2C", SelectorEdit::Typed);
    window.lvDestinationCheckStateChange(2, true);
    window.bDisplayClick();
    ASSERT_EQ(view.templates.size(), 1u);
    const std::vector<std::string>& lines = view.templates[0];
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "FORM W-2C");
    // Only the first 12 characters of the KEY line are compared.
    EXPECT_EQ(lines[1].substr(0, 12), "KEY 09800100");
    // The fourth template line is the label of row 2, the one ticked.
    EXPECT_EQ(lines[3], window.Rows()[2].label);
}

TEST_F(MainWindowTest, DisplayWithoutAFormNamesTheTextAndMakesNoTemplate)
{
    // Each text fails the lookup, including "W-2 " with a trailing space and the empty text. The
    // message quotes the text exactly, so the space is kept.
    for (const std::string typed : {"XYZ", "W-2 ", ""}) {
        // Cleared on each pass so that each pass sees only its own message.
        ui.messages.clear();
        window.coFormChange(typed, SelectorEdit::Typed);
        window.lvDestinationCheckStateChange(0, true);
        window.bDisplayClick();
        ASSERT_EQ(ui.messages.size(), 1u) << typed;
        EXPECT_EQ(ui.messages[0].text, "FORM " + typed + " not found.");
        EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
    }
    EXPECT_TRUE(view.templates.empty());
}

} // namespace
} // namespace tbdm::app
