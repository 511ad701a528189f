#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <memory>

#include "DropFiles.h"
#include "KeysToFocus.h"
#include "QStringPrintTo.h"
#include "SameIcon.h"
#include "ScriptedUserInterface.h"
#include "UserGuideStub.h"
#include "app/report/ReportFormats.h"
#include "core/extract/ConversionRun.h"
#include "desktop/problems/ProblemsWindow.h"
#include "support/FixedClock.h"
#include "support/MakeExtract.h"
#include "support/TempDir.h"

namespace tbdm::desktop {
namespace {

using app::ReportAsCsv;
using app::ReportSummaryText;
using test::Press;
using test::TabTo;

// The first line of every copy: the column titles.
const QString kTitles = QStringLiteral("Severity\tCode\tRecord\tField\tLabel\tLine\tValue\tMessage\n");

class ProblemsWindowTest : public testing::Test {
protected:
    // W-2G, indicator and wager code: bad values in records 2 (line 6), 9 (21) and 10 (22, 23).
    ProblemReport BadReport()
    {
        std::vector<std::vector<std::string>> records(10, {"Y", "1"});
        records[1] = {"maybe", "1"};
        records[8] = {"Y", "0"};
        records[9] = {"\xA3"
                      "5",
            "10"};
        return Check(tbdm::test::MakeExtract("W-2G", {7, 15}, records));
    }

    // 1099-MISC with the state, the foreign address indicator, the taxpayer id and the rents:
    // rents below the filing threshold (a notice, line 7), a state written out (a warning,
    // line 8) and an indicator that is no indicator (an error, line 13).
    ProblemReport GradedReport()
    {
        return Check(tbdm::test::MakeExtract("1099-MISC", {5, 8, 11, 18},
            {{"OH", "", "123-45-6781", "12.00"}, {"Ohio", "", "123-45-6782", "700.00"},
                {"OH", "maybe", "123-45-6783", "700.00"}}));
    }

    ProblemReport Check(const std::string& bytes)
    {
        tbdm::test::WriteFileBytes(m_path, bytes);
        return CheckFile(m_path);
    }

    static ProblemReport CheckFile(const std::string& path)
    {
        FixedClock clock(2016);
        ConversionObserver quiet;
        return CheckWholeExtract(path, quiet, {RegionalSettings{}, clock}, 100);
    }

    // The window shown and active, its table holding the focus as it does when it opens.
    void Show(ProblemsWindow& window)
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ASSERT_EQ(QApplication::focusWidget(), window.Problems);
    }

    QString Lines(const ProblemsWindow& window)
    {
        return Column(window, 5);
    }

    QString Codes(const ProblemsWindow& window)
    {
        return Column(window, 1);
    }

    QString Column(const ProblemsWindow& window, int column)
    {
        QString cells;
        for (int row = 0; row < window.Problems->model()->rowCount(); ++row)
            cells += window.Problems->model()->index(row, column).data().toString() + ";";
        // The view follows the rows the model has, hidden ones gone from its scrolling too.
        EXPECT_EQ(window.Problems->verticalHeader()->count(), window.Problems->model()->rowCount());
        return cells;
    }

    // The code of the explanation shown, whose first line reads "CODE (severity): title".
    QString ExplainedCode(const ProblemsWindow& window)
    {
        return window.Explanation->toPlainText().section(QStringLiteral(" ("), 0, 0);
    }

    QCheckBox* Filter(const ProblemsWindow& window, Severity severity)
    {
        return window.Filters[static_cast<std::size_t>(severity)];
    }

    // An access key clicks its button a moment later, as a pressed button is shown first.
    void PressAltS(std::size_t saveDialogsAfter)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ui.saveDialogs.size() == saveDialogsAfter; }));
        QTest::qWait(0);
    }

    void ClickHeader(ProblemsWindow& window, int section)
    {
        QHeaderView* header = window.Problems->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    tbdm::test::TempDir m_dir;
    std::string m_path = m_dir.File("w2g.txt");
    test::ScriptedUserInterface ui;
};

TEST_F(ProblemsWindowTest, ShowsTheSummaryAboveTheProblems)
{
    ProblemsWindow window(ui, BadReport(), nullptr);
    Show(window);
    EXPECT_EQ(window.Summary->toPlainText().toStdString(), ReportSummaryText(BadReport()));
    const QAbstractItemModel& model = *window.Problems->model();
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_FALSE(window.NoProblems->isVisible());
    // A message cut at the column's edge can be read whole over its row.
    EXPECT_EQ(model.index(0, 7).data(Qt::ToolTipRole), model.index(0, 7).data());
    QStringList headers;
    for (int column = 0; column < model.columnCount(); ++column)
        headers << model.headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(
        headers, QStringList({"Severity", "Code", "Record", "Field", "Label", "Line", "Value", "Message"}));
    EXPECT_EQ(model.index(2, 6).data().toString(),
        QString::fromUtf8("\xC2\xA3"
                          "5"));
    EXPECT_EQ(Lines(window), "6;21;22;23;");
}

TEST_F(ProblemsWindowTest, AClickOnAColumnHeadingSortsByItAndASecondTurnsTheOrder)
{
    ProblemsWindow window(ui, BadReport(), nullptr);
    Show(window);
    ClickHeader(window, 3);
    EXPECT_EQ(Lines(window), "6;22;21;23;");
    ClickHeader(window, 3);
    EXPECT_EQ(Lines(window), "21;23;6;22;");
    ClickHeader(window, 2);
    EXPECT_EQ(Lines(window), "6;21;22;23;");
}

TEST_F(ProblemsWindowTest, CtrlCCopiesTheRowsChosenWithTheKeyboard)
{
    ProblemsWindow window(ui, BadReport(), nullptr);
    Show(window);
    QApplication::clipboard()->clear();
    // Nothing chosen yet: nothing is copied.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(),
        kTitles
            + QString::fromUtf8(
                "error\tinvalid-code\t9\t2\tType of wager code (1-9)\t21\t0\tDestination field "
                "\"Type of wager code (1-9)\" "
                "maps to an invalid code \"0\"\n"
                "error\tinvalid-indicator\t10\t1\tForeign address indicator\t22\t\xC2\xA3"
                "5\tDestination field \"Foreign address "
                "indicator\" maps to an invalid indicator value \"\xC2\xA3"
                "5\"\n"));
}

TEST_F(ProblemsWindowTest, AltSSavesTheWholeReportAsCsvThroughTheSaveDialog)
{
    const ProblemReport report = BadReport();
    ProblemsWindow window(ui, report, nullptr);
    Show(window);
    ClickHeader(window, 5);
    ClickHeader(window, 5);
    const std::string csv = m_dir.File("saved.csv");
    ui.fileAnswers.push_back(csv);
    PressAltS(1);
    ASSERT_EQ(ui.saveDialogs.size(), 1u);
    EXPECT_EQ(ui.saveDialogs[0].fileName.Bytes(), "w2g-problems.csv");
    EXPECT_EQ(ui.saveDialogs[0].filter, "CSV files (*.csv)|*.csv|All files (*.*)|*.*");
    EXPECT_EQ(ui.saveDialogs[0].defaultExtension, "CSV");
    EXPECT_TRUE(ui.saveDialogs[0].overwritePrompt);
    EXPECT_EQ(tbdm::test::ReadFileBytes(csv), ReportAsCsv(report));

    // Cancelled: nothing; a folder that is not there: the error box, and the window stays.
    PressAltS(2);
    const std::string missing = m_dir.File("no/such.csv");
    ui.fileAnswers.push_back(missing);
    PressAltS(3);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Cannot create file \"" + missing + "\". No such file or directory.");
    EXPECT_EQ(ui.messages[0].icon, app::MessageIcon::Error);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(ProblemsWindowTest, CopiedRowsAndTheSavedCsvStartNoFormulaButKeepNumbersAsNumbers)
{
    ProblemsWindow window(ui,
        Check(tbdm::test::MakeExtract("W-2G", {7, 15}, {{"=HYPERLINK(\"x\")", "-12.50"}, {"+1+1", "1"}})),
        nullptr);
    Show(window);
    EXPECT_EQ(window.Problems->model()->index(0, 6).data().toString(), "=HYPERLINK(\"x\")");
    QApplication::clipboard()->clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(),
        kTitles
            + "error\tinvalid-code\t1\t2\tType of wager code (1-9)\t5\t-12.50\tDestination field \"Type of "
              "wager "
              "code (1-9)\" "
              "maps to an invalid code \"-12.50\"\n"
              "error\tinvalid-indicator\t2\t1\tForeign address indicator\t6\t'+1+1\tDestination field "
              "\"Foreign "
              "address indicator\" "
              "maps to an invalid indicator value \"+1+1\"\n");

    const std::string csv = m_dir.File("saved.csv");
    ui.fileAnswers.push_back(csv);
    PressAltS(1);
    const std::string saved = tbdm::test::ReadFileBytes(csv);
    EXPECT_NE(saved.find("\r\n1,1,Foreign address indicator,4,\"'=HYPERLINK(\"\"x\"\")\",invalid-indicator,"),
        std::string::npos)
        << saved;
    EXPECT_NE(saved.find("\r\n1,2,Type of wager code (1-9),5,-12.50,invalid-code,"), std::string::npos)
        << saved;
}

TEST_F(ProblemsWindowTest, ACleanExtractShowsTheSummaryAndAnEmptyTable)
{
    ProblemsWindow window(ui, Check(tbdm::test::MakeExtract("W-2G", {7}, {{"Y"}})), nullptr);
    Show(window);
    EXPECT_EQ(window.Problems->model()->rowCount(), 0);
    EXPECT_EQ(window.Summary->toPlainText().toStdString(),
        "Extract: " + m_path
            + "\nForm: W-2G\nRecords read: 1\nRecords without a problem: 1\nRecords with a problem: 0\n"
              "Problems: 0\n");
    EXPECT_TRUE(window.NoProblems->isVisible());
    EXPECT_EQ(window.NoProblems->text(), QStringLiteral("No problems found."));
    EXPECT_FALSE(window.bCopy->isEnabled());
    EXPECT_FALSE(window.bSaveCsv->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ProblemsWindowTest, EachRowShowsItsSeverityWithTheSystemsIconAndEachFilterTheWholeReportsCount)
{
    ProblemsWindow window(ui, GradedReport(), nullptr);
    Show(window);
    EXPECT_EQ(Codes(window), "below-filing-threshold;state-code;invalid-indicator;");
    const struct {
        Severity severity;
        const char* name;
        QStyle::StandardPixmap icon;
        const char* filter;
    } rows[] = {
        {Severity::Notice, "notice", QStyle::SP_MessageBoxInformation, "&Notices (1)"},
        {Severity::Warning, "warning", QStyle::SP_MessageBoxWarning, "&Warnings (1)"},
        {Severity::Error, "error", QStyle::SP_MessageBoxCritical, "&Errors (1)"},
    };
    for (int row = 0; row < static_cast<int>(std::size(rows)); ++row) {
        SCOPED_TRACE(rows[row].name);
        const QModelIndex cell = window.Problems->model()->index(row, 0);
        EXPECT_EQ(cell.data().toString(), rows[row].name);
        EXPECT_TRUE(test::SameIcon(
            cell.data(Qt::DecorationRole).value<QIcon>(), window.style()->standardIcon(rows[row].icon)));
        EXPECT_EQ(Filter(window, rows[row].severity)->text(), rows[row].filter);
        EXPECT_TRUE(Filter(window, rows[row].severity)->isChecked());
    }
    // The icon is no taller than the text, so the rows keep their height.
    EXPECT_LE(window.Problems->iconSize().height(), window.Problems->rowHeight(0));
    EXPECT_EQ(window.Summary->toPlainText().toStdString(), ReportSummaryText(GradedReport()));
}

// Shrunk as far as it goes, the window still shows the rows of this report and the explanation
// whole.
TEST_F(ProblemsWindowTest, AWindowShrunkStillShowsTheRowsAndTheExplanation)
{
    ProblemsWindow window(ui, GradedReport(), nullptr);
    Show(window);
    window.resize(1, 1);
    QTest::qWait(0);
    const QTableView& table = *window.Problems;
    EXPECT_LE(table.rowViewportPosition(2) + table.rowHeight(2), table.viewport()->height());
    const QPlainTextEdit& explanation = *window.Explanation;
    EXPECT_GE(explanation.viewport()->height(),
        explanation.document()->blockCount() * explanation.fontMetrics().lineSpacing());
}

// Tab to a filter and Space: its rows go at once and come back in the table's order; the
// summary keeps telling the whole report.
TEST_F(ProblemsWindowTest, SpaceOnAFilterHidesOrShowsItsRowsKeepingTheSort)
{
    ProblemsWindow window(ui, GradedReport(), nullptr);
    Show(window);
    const QString summary = window.Summary->toPlainText();
    ClickHeader(window, 5);
    ClickHeader(window, 5);
    ASSERT_EQ(Lines(window), "13;8;7;");
    const struct {
        Severity filter;
        const char* lines;
    } steps[] = {
        {Severity::Warning, "13;7;"},
        {Severity::Error, "7;"},
        {Severity::Notice, ""},
        {Severity::Error, "13;"},
        {Severity::Notice, "13;7;"},
        {Severity::Warning, "13;8;7;"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.lines);
        const bool wasShown = Filter(window, step.filter)->isChecked();
        ASSERT_TRUE(TabTo(Filter(window, step.filter)));
        Press(Qt::Key_Space);
        EXPECT_EQ(Filter(window, step.filter)->isChecked(), !wasShown);
        EXPECT_EQ(Lines(window), step.lines);
    }
    EXPECT_EQ(window.Problems->horizontalHeader()->sortIndicatorSection(), 5);
    EXPECT_EQ(window.Summary->toPlainText(), summary);
}

// The explanation below the table is of the current row, wherever the keys, the mouse, a sort
// or a filter take it; with no row current it is empty.
TEST_F(ProblemsWindowTest, TheExplanationFollowsTheCurrentRow)
{
    ProblemsWindow window(ui, GradedReport(), nullptr);
    Show(window);
    EXPECT_EQ(ExplainedCode(window), "below-filing-threshold");
    EXPECT_TRUE(window.Explanation->toPlainText().contains(QStringLiteral("\n\nFix: ")));
    Press(Qt::Key_Down);
    EXPECT_EQ(ExplainedCode(window), "state-code");
    Press(Qt::Key_Down);
    EXPECT_EQ(ExplainedCode(window), "invalid-indicator");
    Press(Qt::Key_Up);
    EXPECT_EQ(ExplainedCode(window), "state-code");

    // Sorted by line from the last: the current row stays on its problem.
    ClickHeader(window, 5);
    ClickHeader(window, 5);
    ASSERT_EQ(Lines(window), "13;8;7;");
    EXPECT_EQ(window.Problems->currentIndex().row(), 1);
    EXPECT_EQ(ExplainedCode(window), "state-code");

    // Alt+W hides the warnings, the current row with them.
    Press(Qt::Key_W, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Lines(window) == "13;7;"; }));
    EXPECT_EQ(window.Explanation->toPlainText(), "");

    ASSERT_TRUE(TabTo(window.Problems));
    Press(Qt::Key_Down);
    EXPECT_FALSE(window.Explanation->toPlainText().isEmpty());
    const QRect notice = window.Problems->visualRect(window.Problems->model()->index(1, 7));
    QTest::mouseClick(window.Problems->viewport(), Qt::LeftButton, {}, notice.center());
    EXPECT_EQ(ExplainedCode(window), "below-filing-threshold");
    const QRect error = window.Problems->visualRect(window.Problems->model()->index(0, 2));
    QTest::mouseClick(window.Problems->viewport(), Qt::LeftButton, {}, error.center());
    EXPECT_EQ(ExplainedCode(window), "invalid-indicator");
}

// The chosen rows stay on their problems through a sort; Copy Rows copies those shown.
TEST_F(ProblemsWindowTest, CopyRowsCopiesTheChosenProblemsThatAreShown)
{
    ProblemsWindow window(ui, GradedReport(), nullptr);
    Show(window);
    QApplication::clipboard()->clear();
    Press(Qt::Key_Down);
    ClickHeader(window, 1);
    ASSERT_EQ(Codes(window), "below-filing-threshold;invalid-indicator;state-code;");
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(
        QApplication::clipboard()->text().startsWith(kTitles + QStringLiteral("warning\tstate-code\t2\t")))
        << QApplication::clipboard()->text().toStdString();

    Press(Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_N, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Codes(window) == "invalid-indicator;state-code;"; }));
    Press(Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QApplication::clipboard()->text().count(QLatin1Char('\n')) == 3; }));
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    EXPECT_EQ(lines[0] + QLatin1Char('\n'), kTitles);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("error\tinvalid-indicator\t3\t")))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("warning\tstate-code\t2\t"))) << lines[2].toStdString();
}

// An extract dropped on the window: its report takes the place of the one shown; a check
// cancelled leaves the window as it was.
TEST_F(ProblemsWindowTest, ADroppedExtractsReportTakesThePlaceOfTheOneShown)
{
    const std::string bad = m_dir.File("bad.txt");
    tbdm::test::WriteFileBytes(bad, tbdm::test::MakeExtract("W-2G", {7}, {{"maybe"}}));
    const std::string cancelled = m_dir.File("cancelled.txt");
    std::vector<std::string> dropped;
    ProblemsWindow window(ui, Check(tbdm::test::MakeExtract("W-2G", {7}, {{"Y"}})), nullptr,
        [&](const std::string& path) -> std::optional<ProblemReport> {
            dropped.push_back(path);
            if (path == cancelled)
                return std::nullopt;
            return CheckFile(path);
        });
    Show(window);
    ASSERT_TRUE(window.NoProblems->isVisible());

    ASSERT_TRUE(test::DropFiles(window, {bad, m_path}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dropped.empty(); }));
    EXPECT_EQ(dropped, std::vector{bad}) << "only the first file counts";
    EXPECT_EQ(window.Summary->toPlainText().toStdString(), ReportSummaryText(CheckFile(bad)));
    EXPECT_EQ(Codes(window), "invalid-indicator;");
    EXPECT_FALSE(window.NoProblems->isVisible());
    EXPECT_TRUE(window.bCopy->isEnabled());
    EXPECT_TRUE(window.bSaveCsv->isEnabled());
    EXPECT_EQ(Filter(window, Severity::Error)->text(), "&Errors (1)");

    ASSERT_TRUE(test::DropFiles(window, {cancelled}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dropped.size() == 2; }));
    QTest::qWait(0);
    EXPECT_EQ(Codes(window), "invalid-indicator;");
}

TEST_F(ProblemsWindowTest, F1OpensTheGuideAtTheProblemsWindowsSection)
{
    ProblemsWindow window(ui, BadReport(), nullptr);
    Show(window);
    Press(Qt::Key_F1);
    EXPECT_EQ(ui.browserAddresses, std::vector{test::StubGuideAddress(app::HelpTopic::Problems)});
    EXPECT_TRUE(ui.messages.empty());
}

// On a screen smaller than the window's usual size, it opens inside the work area, its buttons
// in reach; the rows chosen stay marked in the highlight's colour when the focus has left them.
TEST_F(ProblemsWindowTest, OpensInsideTheWorkAreaAndTheChosenRowsStayMarkedWithoutTheFocus)
{
    // A desktop whose inactive selection is a pale grey, as many are.
    const QPalette system = QApplication::palette();
    QPalette pale = system;
    pale.setColor(QPalette::Inactive, QPalette::Highlight, Qt::lightGray);
    QApplication::setPalette(pale);
    const std::unique_ptr<QPalette, void (*)(QPalette*)> restore(new QPalette(system), [](QPalette* old) {
        QApplication::setPalette(*old);
        delete old;
    });
    ProblemsWindow window(ui, BadReport(), nullptr);
    Show(window);
    const QRect workArea = window.screen()->availableGeometry();
    EXPECT_LE(window.frameGeometry().width(), workArea.width());
    EXPECT_LE(window.frameGeometry().height(), workArea.height());

    Press(Qt::Key_Down);
    ASSERT_TRUE(TabTo(window.bClose));
    // Another window in front, as when the rows are pasted into a spreadsheet.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // The record number is set to the right: the cell's left end shows the background.
    const int chosen = window.Problems->currentIndex().row();
    ASSERT_TRUE(window.Problems->selectionModel()->isRowSelected(chosen));
    const QRect record = window.Problems->visualRect(window.Problems->model()->index(chosen, 2));
    const QImage shown = window.Problems->viewport()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(record.left() + 3, record.center().y()),
        window.palette().color(QPalette::Active, QPalette::Highlight));
}

} // namespace
} // namespace tbdm::desktop
