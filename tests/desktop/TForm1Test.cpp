/*
 * Drives the main window as a user would. The tests pick tax forms in the selector by index or by
 * typing, and tick or click rows in the field list. They then check the rows, the type-code hint
 * in the status pane and whether the Display button is enabled. Expected labels and hints come
 * from the field schema, so row order and hints are checked against LoadFields. A keyboard fixture
 * makes the window active and routes keys to the focused widget. This covers completion,
 * backspace, buttons, tick-box clicks and F1. Further tests cover dropping an extract file and the
 * calls a run from an extract makes.
 */
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "DropFiles.h"
#include "KeysToFocus.h"
#include "QStringPrintTo.h"
#include "ScriptedUserInterface.h"
#include "UserGuideStub.h"
#include "core/schema/FieldSchema.h"
#include "core/schema/TypeCodes.h"
#include "desktop/mainwindow/TForm1.h"
#include "support/MakeExtract.h"
#include "support/TempDir.h"

namespace tbdm::desktop {
namespace {

// Index of W-2 in the selector, unlike kW2Form, which is the number LoadFields takes for the same
// form.
constexpr int kW2Position = 29;
constexpr std::uint8_t kW2Form = 32;
constexpr std::uint8_t k1099MiscForm = 20;
constexpr std::uint8_t k1094Form = 2;

// Labels as shown in the list, for comparison with the schema's labels in the same order.
std::vector<std::string> LabelsOf(const std::vector<FieldRow>& rows)
{
    std::vector<std::string> labels;
    for (const FieldRow& row : rows)
        labels.push_back(row.label);
    return labels;
}

std::vector<std::string> LabelsOf(std::uint8_t formNumber)
{
    std::vector<std::string> labels;
    for (const Field& field : LoadFields(formNumber))
        labels.push_back(field.label);
    return labels;
}

// Builds the hint the status pane should show for a row, or an empty string when the type code has
// none. The row must exist in that form's fields.
QString HintOf(std::uint8_t formNumber, int row)
{
    const auto hint = TypeCodeHint(LoadFields(formNumber)[static_cast<std::size_t>(row)].typeCode);
    return hint ? QString::fromLatin1(hint->data(), static_cast<qsizetype>(hint->size())) : QString();
}

class TForm1Test : public testing::Test {
protected:
    // Shown at once so that clicks, focus and row rectangles act on a laid-out window.
    TForm1Test()
    {
        form.show();
    }

    QString HeaderText() const
    {
        return form.lvDestination->headerItem()->text(0);
    }
    // Gives -1 unless exactly one row is selected, so a stale second selection fails the check.
    int SelectedRow() const
    {
        const auto selected = form.lvDestination->selectedItems();
        return selected.size() == 1 ? form.lvDestination->indexOfTopLevelItem(selected.front()) : -1;
    }
    void PickForm(int position)
    {
        form.coForm->setCurrentIndex(position);
    }
    void TypeIntoSelector(const char* keys)
    {
        QTest::keyClicks(form.coForm->lineEdit(), QString::fromLatin1(keys));
    }
    // The space bar on a row that has the focus but is not selected, as a user ticks it.
    void TickWithSpaceBar(int row)
    {
        const QModelIndex index = form.lvDestination->model()->index(row, 0);
        // NoUpdate moves the current item without selecting it, so the selection checked
        // afterwards must come from the tick itself.
        form.lvDestination->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        QTest::keyClick(form.lvDestination, Qt::Key_Space);
    }
    void ClickRowText(int row)
    {
        const QRect rect = form.lvDestination->visualItemRect(form.lvDestination->topLevelItem(row));
        // The centre of the row lies on its text, away from the tick box, so the click selects
        // without ticking.
        QTest::mouseClick(form.lvDestination->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // Declared before form because form keeps a reference to it, and members are built in
    // declaration order.
    test::ScriptedUserInterface ui;
    TForm1 form{ui};
};

TEST_F(TForm1Test, StartsWithTheDesignedWindowAndAnEmptySelector)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tabrix Data Merge Module [ 2016 ]"));
    EXPECT_EQ(form.size(), QSize(678, 419));
    // Equal minimum and maximum mean the window cannot be resized.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_FALSE(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(QKeySequence::mnemonic(form.bDisplay->text()), QKeySequence(Qt::ALT | Qt::Key_D));
    EXPECT_EQ(QKeySequence::mnemonic(form.bVerify->text()), QKeySequence(Qt::ALT | Qt::Key_V));
    EXPECT_EQ(form.bDisplay->text(), QStringLiteral("&Display Template"));
    EXPECT_EQ(form.bVerify->text(), QStringLiteral("&Verify an Extract"));
    EXPECT_EQ(
        HeaderText(), QStringLiteral("TO CREATE A NEW TEMPLATE, SELECT A TAX FORM FROM THE DROP DOWN LIST"));
    EXPECT_EQ(form.lvDestination->topLevelItemCount(), 0);
    EXPECT_FALSE(form.bDisplay->isEnabled());
    EXPECT_TRUE(form.TypeStatus->text().isEmpty());
    EXPECT_EQ(form.SelectorPosition(), -1);
    EXPECT_EQ(form.SelectorText(), "");
}

TEST_F(TForm1Test, SelectorOffersThe32FormsAllVisibleAtOnce)
{
    ASSERT_EQ(form.coForm->count(), 32);
    EXPECT_EQ(form.coForm->itemText(0), QStringLiteral("1095-B"));
    EXPECT_EQ(form.coForm->itemText(31), QStringLiteral("W-2G"));
    // These names must be left out of the selector even though the schema has forms such as 1094.
    for (const char* hidden : {"Clients", "Sponsors", "1094"})
        EXPECT_EQ(form.coForm->findText(QString::fromLatin1(hidden)), -1) << hidden;
    // At least 32 visible items means the drop-down shows the whole list without scrolling.
    EXPECT_GE(form.coForm->maxVisibleItems(), 32);
}

TEST_F(TForm1Test, PickingW2ListsItsFieldsUntickedInSchemaOrder)
{
    PickForm(kW2Position);
    const std::vector<FieldRow> rows = form.Rows();
    EXPECT_EQ(rows.size(), 63u);
    // The rows must match the schema's labels one for one and in the same order, not sorted.
    EXPECT_EQ(LabelsOf(rows), LabelsOf(kW2Form));
    EXPECT_EQ(form.CountTickedFields(), 0);
    EXPECT_EQ(HeaderText(), QStringLiteral("CHECK ALL FIELDS FOR WHICH YOU WILL BE SUPPLYING DATA"));
    EXPECT_TRUE(form.TypeStatus->text().isEmpty());
    EXPECT_FALSE(form.bDisplay->isEnabled());
}

TEST_F(TForm1Test, TickingShowsTheHintSelectsTheRowAndEnablesDisplay)
{
    PickForm(kW2Position);
    // Rows 18 and 19 have different type codes, so a stale hint would show.
    TickWithSpaceBar(19);
    EXPECT_EQ(form.CountTickedFields(), 1);
    EXPECT_EQ(form.TypeStatus->text(), HintOf(kW2Form, 19));
    // Ticking also selects the ticked row.
    EXPECT_EQ(SelectedRow(), 19);
    EXPECT_TRUE(form.bDisplay->isEnabled());

    TickWithSpaceBar(18);
    EXPECT_EQ(SelectedRow(), 18);
    EXPECT_EQ(form.TypeStatus->text(), HintOf(kW2Form, 18));

    TickWithSpaceBar(19);
    // The pane is emptied even though another ticked row remains.
    EXPECT_TRUE(form.TypeStatus->text().isEmpty()) << "unticking empties the status pane";
    EXPECT_TRUE(form.bDisplay->isEnabled()) << "row 18 is still ticked";

    TickWithSpaceBar(18);
    EXPECT_EQ(form.CountTickedFields(), 0);
    EXPECT_FALSE(form.bDisplay->isEnabled());
}

TEST_F(TForm1Test, ClickingARowShowsItsHintWithoutTickingIt)
{
    PickForm(kW2Position);
    // Rows of different type codes, so that a stale hint would show.
    for (int row : {12, 0, 18, 13}) {
        SCOPED_TRACE(row);
        ClickRowText(row);
        EXPECT_EQ(SelectedRow(), row);
        EXPECT_EQ(form.TypeStatus->text(), HintOf(kW2Form, row));
    }
    EXPECT_EQ(form.CountTickedFields(), 0);
}

TEST_F(TForm1Test, ChoosingAnotherFormLosesTheTicks)
{
    PickForm(kW2Position);
    form.SetRowTicked(3, true);
    PickForm(0);
    EXPECT_EQ(form.CountTickedFields(), 0);
    EXPECT_FALSE(form.bDisplay->isEnabled());
    EXPECT_TRUE(form.TypeStatus->text().isEmpty());
}

TEST_F(TForm1Test, TypingCompletesTheFirstMatchingEntryAndListsItsFields)
{
    // Lower-case typing is shown in upper case and completed to the first entry that begins with
    // it.
    TypeIntoSelector("1099-m");
    EXPECT_EQ(form.coForm->currentText(), QStringLiteral("1099-MISC"));
    // The completed tail stays selected, so the next keystroke replaces it.
    EXPECT_EQ(form.coForm->lineEdit()->selectedText(), QStringLiteral("ISC"));
    // The list is reloaded as soon as the completion selects an entry.
    EXPECT_EQ(form.SelectorPosition(), 17);
    EXPECT_EQ(LabelsOf(form.Rows()), LabelsOf(k1099MiscForm));

    // Backspace removes the completed part instead of bringing it back.
    QTest::keyClick(form.coForm->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(form.coForm->currentText(), QStringLiteral("1099-M"));
    QTest::keyClick(form.coForm->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(form.coForm->currentText(), QStringLiteral("1099-"));
    // Shrinking the text can change the selected entry, not just clear it.
    EXPECT_EQ(form.SelectorPosition(), 8) << "1099-A is the first entry that begins 1099-";
}

TEST_F(TForm1Test, TextThatBeginsNoEntrySelectsNothingAndLists1094)
{
    struct Case {
        const char* name;
        const char* typed;
        QString shown;
    };
    const Case cases[] = {
        {"no entry begins with it", "1099-mz", QStringLiteral("1099-MZ")},
        {"lower case is shown upper case", "x", QStringLiteral("X")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared between cases because typed keys add to the text already there.
        form.coForm->lineEdit()->clear();
        TypeIntoSelector(c.typed);
        EXPECT_EQ(form.coForm->currentText(), c.shown);
        EXPECT_EQ(form.SelectorPosition(), -1);
        // With no entry selected, the list falls back to the 1094 fields.
        EXPECT_EQ(LabelsOf(form.Rows()), LabelsOf(k1094Form));
    }
}

TEST_F(TForm1Test, EmptyingTheTextSelectsNothing)
{
    TypeIntoSelector("w");
    EXPECT_EQ(form.coForm->currentText(), QStringLiteral("W-2"));
    // Ctrl+A selects the whole text so that Delete empties it in one key.
    QTest::keyClick(form.coForm->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form.coForm->lineEdit(), Qt::Key_Delete);
    EXPECT_EQ(form.coForm->currentText(), QString());
    EXPECT_EQ(form.SelectorPosition(), -1);
}

// Keys go where a person's keys go: to the widget that has the focus.
class KeyboardTest : public TForm1Test {
protected:
    KeyboardTest()
    {
        // Keys reach the focused widget only in the active window, so the fixture waits for
        // activation before focusing the selector.
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        form.coForm->setFocus();
    }
    QWidget* Focused() const
    {
        return QApplication::focusWidget();
    }
    QString AfterKey(Qt::Key key)
    {
        // Sent to whatever has the focus, so a key that moved the focus would show up in the later
        // checks.
        QTest::keyClick(Focused(), key);
        return form.coForm->currentText();
    }
};

TEST_F(KeyboardTest, BackspaceRemovesTheCompletionThenOneCharacterAPress)
{
    // "1099-S" is itself an entry, so nothing is completed and the first backspace takes a typed
    // character.
    QTest::keyClicks(Focused(), QStringLiteral("1099-s"));
    EXPECT_EQ(form.coForm->currentText(), QStringLiteral("1099-S"));
    EXPECT_EQ(AfterKey(Qt::Key_Backspace), QStringLiteral("1099-"));
    EXPECT_EQ(AfterKey(Qt::Key_Backspace), QStringLiteral("1099"));
    EXPECT_EQ(AfterKey(Qt::Key_Backspace), QStringLiteral("109"));
    // With "109" left, the first entry that begins with it, 1095-B, is selected without completing
    // the text.
    EXPECT_EQ(LabelsOf(form.Rows()), LabelsOf(std::uint8_t{3})) << "the list follows the text: 1095-B first";
    QTest::keyClick(Focused(), Qt::Key_9);
    EXPECT_EQ(form.coForm->currentText(), QStringLiteral("1099-A")) << "a typed character completes again";
    EXPECT_EQ(form.coForm->lineEdit()->selectedText(), QStringLiteral("-A"));

    form.coForm->lineEdit()->clear();
    QTest::keyClicks(Focused(), QStringLiteral("W-2C"));
    // End collapses the completion's selection, so each backspace then removes one character:
    // W-2C, W-2, W-.
    QTest::keyClick(Focused(), Qt::Key_End);
    EXPECT_EQ(AfterKey(Qt::Key_Backspace), QStringLiteral("W-2"));
    EXPECT_EQ(AfterKey(Qt::Key_Backspace), QStringLiteral("W-"));
    EXPECT_EQ(form.SelectorPosition(), 29);
    QTest::keyClick(Focused(), Qt::Key_Home);
    // Home and then Delete remove the leading W, and "-" begins no entry, so nothing is selected.
    EXPECT_EQ(AfterKey(Qt::Key_Delete), QStringLiteral("-"));
    EXPECT_EQ(form.SelectorPosition(), -1);
}

TEST_F(KeyboardTest, EnterOrSpaceOnAFocusedButtonPressesIt)
{
    PickForm(kW2Position);
    form.SetRowTicked(1, true);
    int verifies = 0;
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        form.bVerify->setFocus();
        // A queued cancel lets each press open the open-file dialog and return at once, so its
        // count gives the number of presses.
        ui.fileAnswers.push_back(std::nullopt);
        QTest::keyClick(Focused(), key);
        EXPECT_EQ(ui.openDialogs.size(), static_cast<std::size_t>(++verifies));
    }
}

// A click on a row's tick box moves the focus to the list: the next arrow key moves in it and
// the form and the tick stay.
TEST_F(KeyboardTest, AClickOnATickBoxTakesTheFocusFromTheFormSelector)
{
    QTest::keyClicks(Focused(), QStringLiteral("W-2"));
    ASSERT_EQ(form.SelectorPosition(), kW2Position);
    // The tick box rectangle is taken from the style for a checkable item at row 3's place, so the
    // click lands on it in any style.
    QStyleOptionViewItem option;
    option.initFrom(form.lvDestination);
    option.rect = form.lvDestination->visualItemRect(form.lvDestination->topLevelItem(3));
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect box
        = form.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, form.lvDestination);
    QTest::mouseClick(form.lvDestination->viewport(), Qt::LeftButton, {}, box.center());
    // Stops here if the click missed, because the focus checks would mean nothing.
    ASSERT_TRUE(form.Rows()[3].ticked) << "the click hit the tick box";
    EXPECT_EQ(Focused(), form.lvDestination);
    test::Press(Qt::Key_Down);
    // Had the Down key reached the selector it would have moved to another form and lost the tick,
    // so both must be unchanged.
    EXPECT_EQ(form.SelectorPosition(), kW2Position);
    EXPECT_EQ(form.CountTickedFields(), 1);
    EXPECT_TRUE(form.Rows()[3].ticked);
}

TEST_F(KeyboardTest, F1OpensTheGuideAtTheMainWindowsSection)
{
    test::Press(Qt::Key_F1);
    // Help goes to the browser at the main window's topic, with no message box.
    EXPECT_EQ(ui.browserAddresses, std::vector{test::StubGuideAddress(app::HelpTopic::MainWindow)});
    EXPECT_TRUE(ui.messages.empty());
}

// A file dropped from a file manager: "Verify an Extract" with it, its summary asking first.
TEST_F(TForm1Test, AnExtractDroppedOnTheWindowIsVerified)
{
    tbdm::test::TempDir dir;
    const std::string path = dir.File("dropped.txt");
    // The file holds a generated W-2G extract.
    tbdm::test::WriteFileBytes(path, tbdm::test::MakeExtract("W-2G", {7}, {{"Y"}}));
    // Answers No to the question that follows the summary.
    ui.messageAnswers.push_back(app::MessageAnswer::No);
    ASSERT_TRUE(test::DropFiles(form, {path}));
    // Waits, while processing events, until the verification has shown its first message.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ui.messages.empty(); }));
    EXPECT_EQ(ui.messages[0].caption, "Successful Verification");
    EXPECT_EQ(form.coForm->currentText(), QStringLiteral("W-2G"));
    // Answering No leaves the exit code at zero.
    EXPECT_EQ(form.ExitCode(), 0);
}

// What a run from an extract does: set the text, reload, tick rows.
TEST_F(TForm1Test, ProgramSetsTheSelectorReloadsAndTicksRows)
{
    // Starts on entry 0, so the row count shows whether SetSelectorText reloads the list.
    PickForm(0);
    form.SetSelectorText("w-2c");
    EXPECT_EQ(form.SelectorText(), "W-2C");
    // The text is upper-cased and selects entry 30, yet the rows still belong to entry 0 until
    // LoadFieldList.
    EXPECT_EQ(form.SelectorPosition(), 30);
    EXPECT_EQ(form.Rows().size(), LoadFields(3).size()) << "the field list waits for LoadFieldList";

    form.LoadFieldList();
    EXPECT_EQ(form.Rows().size(), 98u);
    form.SetRowTicked(2, true);
    form.SetRowTicked(97, true);
    EXPECT_EQ(form.CountTickedFields(), 2);
    EXPECT_TRUE(form.Rows()[97].ticked);
    // The row ticked last is the one selected.
    EXPECT_EQ(SelectedRow(), 97);
    EXPECT_TRUE(form.bDisplay->isEnabled());
    EXPECT_TRUE(ui.messages.empty());
}

} // namespace
} // namespace tbdm::desktop
