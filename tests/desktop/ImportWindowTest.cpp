#include <algorithm>
#include <filesystem>
#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "KeysToFocus.h"
#include "QStringPrintTo.h"
#include "SameIcon.h"
#include "ScriptedUserInterface.h"
#include "UserGuideStub.h"
#include "desktop/import/ImportWindow.h"
#include "desktop/mainwindow/TForm1.h"
#include "support/CliImport.h"
#include "support/TempDir.h"
#include "support/UserSettings.h"

// The import window as a person meets it: opened from the main window with its access key,
// driven by keys sent to the focused control, its extract compared with the CLI's.
namespace tbdm::desktop {
namespace {

namespace fs = std::filesystem;

using test::Press;
using test::TabTo;

QStringList ColumnTitles(const QTableWidget& table)
{
    QStringList titles;
    for (int column = 0; column < table.columnCount(); ++column)
        titles << table.horizontalHeaderItem(column)->text();
    return titles;
}

// Each problem as "row column: cause".
QStringList ProblemLines(const QTableWidget& problems)
{
    QStringList lines;
    for (int row = 0; row < problems.rowCount(); ++row)
        lines << problems.item(row, 1)->text() + QLatin1Char(' ') + problems.item(row, 2)->text()
                + QStringLiteral(": ") + problems.item(row, 5)->text();
    return lines;
}

class ImportWindowTest : public testing::Test {
protected:
    ImportWindowTest()
    {
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    std::string Copy(const std::string& fixture)
    {
        // The tests' shared fixtures, beside this folder's.
        const fs::path source
            = fs::path(TBDM_FIXTURES_DIR).parent_path().parent_path() / "fixtures" / fixture;
        const std::string path = m_dir.File(source.filename().string());
        fs::copy_file(source, path, fs::copy_options::overwrite_existing);
        return path;
    }

    // Picks the form, then opens the import window on path with Alt+S as a person does, and
    // runs steps while it is open; the window is closed after them if they leave it open.
    void WhileImporting(
        const char* formName, const std::string& path, const std::function<void(ImportWindow&)>& steps)
    {
        form.coForm->setCurrentIndex(form.coForm->findText(QString::fromLatin1(formName)));
        ui.fileAnswers.push_back(path);
        bool ran = false;
        // The access key clicks a moment later and the window runs its own loop: look for it
        // until it is there.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &form, [&] {
            auto* window = dynamic_cast<ImportWindow*>(QApplication::activeModalWidget());
            if (window == nullptr || ran)
                return;
            ran = true;
            poll.stop();
            // The offscreen platform does not activate a window that has an owner.
            QApplication::setActiveWindow(window);
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
            steps(*window);
            if (window->isVisible())
                window->reject();
        });
        poll.start(10);
        // A window closed before may have left none active.
        QApplication::setActiveWindow(&form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        form.coForm->setFocus();
        Press(Qt::Key_S, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ran && QApplication::activeModalWidget() == nullptr; }));
    }

    // From the mapping table: to the row, F2 opens the field's drop-down, typing the start of
    // a choice picks it, Enter takes it; the table is shown again once the session has it.
    static void ChooseField(ImportWindow& window, int row, const char* typed)
    {
        ASSERT_TRUE(TabTo(window.Mapping));
        while (window.Mapping->currentRow() != row)
            Press(window.Mapping->currentRow() < row ? Qt::Key_Down : Qt::Key_Up);
        Press(Qt::Key_F2);
        ASSERT_NE(qobject_cast<QComboBox*>(QApplication::focusWidget()), nullptr);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(typed));
        const QString before = window.Mapping->item(row, ImportWindow::kMatchColumn)->text();
        Press(Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return window.Mapping->item(row, ImportWindow::kMatchColumn)->text() != before; }));
    }

    // The CLI's import of the file; the extract, or empty with the error kept.
    std::string CliImport(const char* formName, const std::string& file, std::vector<std::string_view> extra)
    {
        return tbdm::test::CliImport(formName, file, m_dir.File("cli.txt"), extra, m_cliErr);
    }

    tbdm::test::TempDir m_dir;
    // Remembered mappings go to the test's own settings, never the user's.
    tbdm::test::ScopedUserSettings m_settings;
    test::ScriptedUserInterface ui;
    TForm1 form{ui};
    std::string m_cliErr;
};

// The mapping row whose column letter is the problem's.
int MappingRowOfProblem(const ImportWindow& window, int problem)
{
    const QString column = window.Problems->item(problem, 2)->text();
    for (int row = 0; row < window.Mapping->rowCount(); ++row)
        if (window.Mapping->item(row, ImportWindow::kLetterColumn)->text() == column)
            return row;
    return -1;
}

// A CSV with a title row above its headers and refused taxpayer ids: the header row is found
// below the title, the column ignored by keys takes its refusals and its preview column with
// it, and Enter on a problem leads to the mapping of its column.
TEST_F(ImportWindowTest, ACsvColumnIgnoredByKeysTakesItsProblemsAndEnterLeadsToAColumn)
{
    const std::string csv = Copy("spreadsheets/misc-payees.libreoffice-raw.csv");
    WhileImporting("1099-MISC", csv, [&](ImportWindow& window) {
        EXPECT_EQ(window.seHeaderRow->value(), 2);
        EXPECT_EQ(window.coDelimiter->currentText(), QStringLiteral("Comma (,)"));
        EXPECT_TRUE(window.coDelimiter->isEnabled());
        EXPECT_FALSE(window.coSheet->isEnabled());
        EXPECT_FALSE(window.bSaveExtract->isEnabled());
        EXPECT_FALSE(window.bSaveAndConvert->isEnabled());
        EXPECT_FALSE(window.bForget->isEnabled());
        EXPECT_FALSE(ProblemLines(*window.Problems).filter(QStringLiteral(" B: ")).isEmpty());
        const QStringList problemTitles = ColumnTitles(*window.Problems);
        EXPECT_EQ(problemTitles.first(), QStringLiteral("Severity"));
        EXPECT_EQ(problemTitles.last(), QStringLiteral("Fix"));
        // A refused cell is an error, with the system's icon for one.
        const QTableWidgetItem& severity = *window.Problems->item(0, 0);
        EXPECT_EQ(severity.text(), QStringLiteral("error"));
        EXPECT_TRUE(
            test::SameIcon(severity.icon(), window.style()->standardIcon(QStyle::SP_MessageBoxCritical)));
        const auto tin
            = static_cast<int>(ColumnTitles(*window.Preview).indexOf(QStringLiteral("Taxpayer id")));
        ASSERT_GT(tin, 0);
        EXPECT_EQ(window.Preview->item(0, 0)->text(), QStringLiteral("3"));
        EXPECT_TRUE(window.Preview->item(0, tin)->font().bold()) << "12345678 is refused";
        EXPECT_FALSE(window.Preview->item(1, tin)->font().bold());

        ChooseField(window, 1, "(");
        EXPECT_EQ(window.Mapping->item(1, ImportWindow::kFieldColumn)->text(), QStringLiteral("(ignore)"));
        EXPECT_EQ(
            window.Mapping->item(1, ImportWindow::kMatchColumn)->text(), QStringLiteral("chosen by hand"));
        EXPECT_FALSE(ColumnTitles(*window.Preview).contains(QStringLiteral("Taxpayer id")));
        const QStringList after = ProblemLines(*window.Problems);
        EXPECT_TRUE(after.filter(QStringLiteral(" B: ")).isEmpty())
            << after.join(QLatin1Char('\n')).toStdString();

        ASSERT_GT(window.Problems->rowCount(), 0);
        ASSERT_TRUE(TabTo(window.Problems));
        Press(Qt::Key_End, Qt::ControlModifier);
        const int expected = MappingRowOfProblem(window, window.Problems->currentRow());
        ASSERT_GE(expected, 0);
        Press(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), window.Mapping);
        EXPECT_EQ(window.Mapping->currentRow(), expected);
        EXPECT_TRUE(window.isVisible()) << "Enter on a problem does not press a button";
    });
}

// The header row typed by hand, then searched for again: the title row names no field, which is told
// and keeps the save back.
TEST_F(ImportWindowTest, AHeaderRowTypedByHandIsReadUntilFindSearchesAgain)
{
    const std::string csv = Copy("spreadsheets/misc-payees.libreoffice-raw.csv");
    WhileImporting("1099-MISC", csv, [&](ImportWindow& window) {
        const int records = window.Preview->rowCount();
        Press(Qt::Key_R, Qt::AltModifier);
        ASSERT_TRUE(window.seHeaderRow->hasFocus());
        Press(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
        Press(Qt::Key_Return);
        EXPECT_EQ(window.Preview->rowCount(), 0);
        EXPECT_EQ(window.Mapping->item(0, ImportWindow::kHeaderColumn)->text(),
            QStringLiteral("Payees 2016 - Acme Corp (title row above the header)"));
        EXPECT_FALSE(window.bSaveExtract->isEnabled());
        EXPECT_GT(window.Problems->rowCount(), 0);

        // One down is nought, no row: the row is searched for, and the row found shown.
        Press(Qt::Key_Down);
        EXPECT_EQ(window.seHeaderRow->value(), 2);
        EXPECT_EQ(window.Preview->rowCount(), records);
        EXPECT_TRUE(window.isVisible());
    });
}

// A workbook: no delimiter nor encoding to choose; the extract saved with Alt+X is the CLI's.
TEST_F(ImportWindowTest, AWorkbookSavesTheCliExtract)
{
    const std::string book = Copy("workbooks/misc-values.libreoffice.xlsx");
    const std::string saved = m_dir.File("window.txt");
    WhileImporting("1099-MISC", book, [&](ImportWindow& window) {
        EXPECT_FALSE(window.coDelimiter->isEnabled());
        EXPECT_FALSE(window.coEncoding->isEnabled());
        EXPECT_EQ(window.coDelimiter->currentIndex(), -1);
        EXPECT_EQ(window.coSheet->currentText(), QStringLiteral("Payees"));
        const QPoint offset = window.frameGeometry().center() - form.frameGeometry().center();
        EXPECT_LE(offset.manhattanLength(), 2) << "centred over the main window";
        EXPECT_EQ(window.Problems->rowCount(), 0);
        ASSERT_TRUE(window.bSaveExtract->isEnabled());
        ui.fileAnswers.push_back(saved);
        Press(Qt::Key_X, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(saved); }));
        EXPECT_TRUE(window.isVisible()) << "Save Extract leaves the window open";
    });
    ASSERT_EQ(ui.saveDialogs.size(), 1u);
    EXPECT_EQ(tbdm::test::ReadFileBytes(saved), CliImport("1099-MISC", book, {})) << m_cliErr;
    EXPECT_FALSE(fs::exists(m_dir.File("2016DM_window.txt"))) << "only Save and Convert converts";
}

// A workbook whose first sheet holds no header row: the sheet chosen by keys is read.
TEST_F(ImportWindowTest, AnotherSheetChosenByKeysIsRead)
{
    const std::string book = Copy("workbooks/book-first-hidden.libreoffice.xlsx");
    WhileImporting("1099-MISC", book, [&](ImportWindow& window) {
        ASSERT_TRUE(window.coSheet->isEnabled());
        EXPECT_FALSE(window.bSaveExtract->isEnabled());
        const int payees = window.coSheet->findText(QStringLiteral("Payees"), Qt::MatchStartsWith);
        ASSERT_GE(payees, 0);
        Press(Qt::Key_H, Qt::AltModifier);
        ASSERT_EQ(QApplication::focusWidget(), window.coSheet);
        while (window.coSheet->currentIndex() < payees)
            Press(Qt::Key_Down);
        EXPECT_EQ(window.Problems->rowCount(), 0);
        EXPECT_TRUE(window.bSaveExtract->isEnabled());
        EXPECT_GT(window.Preview->rowCount(), 0);
    });
}

// Save and Convert: the window closes and the main window converts the extract saved, as
// Verify an Extract does, the CLI's extract for the map the window saves; the mapping chosen is
// offered the next time for the same headers, until Forget.
TEST_F(ImportWindowTest, SaveAndConvertConvertsAndTheMappingIsOfferedNextTimeUntilForgotten)
{
    const std::string csv = m_dir.File("landlords.csv");
    tbdm::test::WriteFileBytes(csv,
        "Payees 2016 - Acme Corp,,\r\nName line 1,Landlord rent,Taxpayer id\r\n"
        "Anna Able,1200.50,123456789\r\nBob Baker,800,223456789\r\n");
    const std::string extract = m_dir.File("landlords.txt");
    const std::string map = m_dir.File("landlords-map.csv");
    WhileImporting("1099-MISC", csv, [&](ImportWindow& window) {
        EXPECT_TRUE(window.Mapping->item(1, ImportWindow::kLetterColumn)->font().bold()) << "unmatched";
        ChooseField(window, 1, "Rents");
        // Check goes on to every value once the import refuses none.
        Press(Qt::Key_C, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return std::ranges::count(ui.progressTexts, "Checking the data extract") > 0; }));
        ui.fileAnswers.push_back(map);
        Press(Qt::Key_P, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(map); }));
        EXPECT_FALSE(window.Mapping->item(1, ImportWindow::kLetterColumn)->font().bold());
        EXPECT_TRUE(ColumnTitles(*window.Preview).contains(QStringLiteral("Rents")));
        ui.fileAnswers.push_back(extract);
        ui.messageAnswers.push_back(app::MessageAnswer::Yes);
        Press(Qt::Key_N, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }));
    });
    EXPECT_TRUE(fs::exists(m_dir.File("2016DM_landlords.txt")));
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages[0].caption, "Successful Verification");
    EXPECT_EQ(tbdm::test::ReadFileBytes(extract), CliImport("1099-MISC", csv, {"--map", map})) << m_cliErr;

    WhileImporting("1099-MISC", csv, [&](ImportWindow& window) {
        EXPECT_EQ(window.Mapping->item(1, ImportWindow::kMatchColumn)->text(), QStringLiteral("remembered"));
        ASSERT_TRUE(window.bForget->isEnabled());
        // An access key presses its button a moment later.
        Press(Qt::Key_F, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window.bForget->isEnabled(); }));
        EXPECT_EQ(window.Mapping->item(1, ImportWindow::kFieldColumn)->text(), QStringLiteral("(ignore)"));
    });
    WhileImporting(
        "1099-MISC", csv, [&](ImportWindow& window) { EXPECT_FALSE(window.bForget->isEnabled()); });
}

TEST_F(ImportWindowTest, F1OpensTheGuideAtTheImportWindowsSection)
{
    WhileImporting(
        "1099-MISC", Copy("spreadsheets/misc-payees.libreoffice-raw.csv"), [&](ImportWindow& window) {
            window.Mapping->setFocus();
            Press(Qt::Key_F1);
        });
    EXPECT_EQ(ui.browserAddresses, std::vector{test::StubGuideAddress(app::HelpTopic::Import)});
}

} // namespace
} // namespace tbdm::desktop
