#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "ScriptedUserInterface.h"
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

    ProblemReport Check(const std::string& bytes)
    {
        tbdm::test::WriteFileBytes(m_path, bytes);
        FixedClock clock(2016);
        ConversionObserver quiet;
        return CheckWholeExtract(m_path, quiet, {RegionalSettings{}, clock}, 100);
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
        QString lines;
        for (int row = 0; row < window.Problems->model()->rowCount(); ++row)
            lines += window.Problems->model()->index(row, 3).data().toString() + ";";
        return lines;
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
    QStringList headers;
    for (int column = 0; column < model.columnCount(); ++column)
        headers << model.headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"Record", "Field", "Label", "Line", "Value", "Message"}));
    EXPECT_EQ(model.index(2, 4).data().toString(),
        QString::fromUtf8("\xC2\xA3"
                          "5"));
    EXPECT_EQ(Lines(window), "6;21;22;23;");
}

TEST_F(ProblemsWindowTest, AClickOnAColumnHeadingSortsByItAndASecondTurnsTheOrder)
{
    ProblemsWindow window(ui, BadReport(), nullptr);
    Show(window);
    ClickHeader(window, 1);
    EXPECT_EQ(Lines(window), "6;22;21;23;");
    ClickHeader(window, 1);
    EXPECT_EQ(Lines(window), "21;23;6;22;");
    ClickHeader(window, 0);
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
        QString::fromUtf8(
            "9\t2\tType of wager code (1-9)\t21\t0\tDestination field \"Type of wager code (1-9)\" "
            "maps to an invalid code \"0\"\n"
            "10\t1\tForeign address indicator\t22\t\xC2\xA3"
            "5\tDestination field \"Foreign address "
            "indicator\" maps to an invalid indicator value \"\xC2\xA3"
            "5\"\n"));
}

TEST_F(ProblemsWindowTest, AltSSavesTheWholeReportAsCsvThroughTheSaveDialog)
{
    const ProblemReport report = BadReport();
    ProblemsWindow window(ui, report, nullptr);
    Show(window);
    ClickHeader(window, 3);
    ClickHeader(window, 3);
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
    EXPECT_EQ(window.Problems->model()->index(0, 4).data().toString(), "=HYPERLINK(\"x\")");
    QApplication::clipboard()->clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(),
        "1\t2\tType of wager code (1-9)\t5\t-12.50\tDestination field \"Type of wager code (1-9)\" "
        "maps to an invalid code \"-12.50\"\n"
        "2\t1\tForeign address indicator\t6\t'+1+1\tDestination field \"Foreign address indicator\" "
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
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
} // namespace tbdm::desktop
