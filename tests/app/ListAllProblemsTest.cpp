/*
 * Tests the button that lists every problem in a data extract. Each test writes an extract into a
 * temporary folder, queues its path as the open dialog's answer, clicks the button, then reads
 * what the recording view and the scripted user interface captured. The tests cover four paths: a
 * cancelled dialog, a finished check, a structural failure and a cancel during the check. The
 * fixture's members are built in declaration order, so the folder exists before the path is taken
 * from it, and the user interface and view exist before the window is built from them.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "app/mainwindow/MainWindow.h"
#include "support/MakeExtract.h"
#include "support/RecordingView.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

namespace tbdm::app {
namespace {

class ListAllProblemsTest : public testing::Test {
protected:
    // Writes the bytes to the fixture's single path and queues that path for the next open dialog,
    // so a second call overwrites the same file.
    std::string Extract(const std::string& bytes)
    {
        tbdm::test::WriteFileBytes(m_path, bytes);
        ui.fileAnswers.push_back(m_path);
        return m_path;
    }

    // Counts the entries in the temporary folder; a count of 1 means only the extract is there, so
    // the check wrote nothing beside it.
    std::size_t FilesInDir() const
    {
        return static_cast<std::size_t>(std::distance(
            std::filesystem::directory_iterator(m_dir.Path()), std::filesystem::directory_iterator()));
    }

    tbdm::test::TempDir m_dir;
    std::string m_path = m_dir.File("w2g.txt");
    test::ScriptedUserInterface ui;
    test::RecordingView view;
    MainWindow window{ui, view, "tbdatamerge"};
};

TEST_F(ListAllProblemsTest, CancellingTheOpenDialogShowsNothing)
{
    // No file answer is queued, so the dialog comes back without a path.
    window.bProblemsClick();
    ASSERT_EQ(ui.openDialogs.size(), 1u);
    EXPECT_EQ(ui.openDialogs[0].filter, "Text files (*.txt)|*.txt|All files (*.*)|*.*");
    EXPECT_EQ(ui.openDialogs[0].defaultExtension, "TXT");
    EXPECT_TRUE(view.problemReports.empty());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ListAllProblemsTest, EveryProblemIsShownAndNothingWritten)
{
    // Fields 7 and 15 are ticked. Record 1 ("maybe", "10") has two problems and record 3 ("N",
    // "0") has one, which gives 3 records, 2 records with problems and 3 problems, the last being
    // the code "0".
    Extract(tbdm::test::MakeExtract("W-2G", {7, 15}, {{"maybe", "10"}, {"Y", "1"}, {"N", "0"}}));
    window.bProblemsClick();
    ASSERT_EQ(view.problemReports.size(), 1u);
    const ProblemReport& report = view.problemReports[0];
    EXPECT_EQ(report.extractPath, m_path);
    EXPECT_EQ(report.records, 3u);
    EXPECT_EQ(report.recordsWithProblems, 2u);
    ASSERT_EQ(report.problems.size(), 3u);
    EXPECT_EQ(report.problems[2].message.Bytes(),
        "Destination field \"Type of wager code (1-9)\" maps to an invalid code \"0\"");
    // The window shows the form and ticks the check reached, as a verification does.
    EXPECT_EQ(view.selector.text, "W-2G");
    EXPECT_TRUE(view.rows.at(7).ticked);
    EXPECT_TRUE(view.rows.at(15).ticked);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.busyDepth, 0);
    // Only the extract is in the folder, so listing problems saved no report.
    EXPECT_EQ(FilesInDir(), 1u);
}

TEST_F(ListAllProblemsTest, AStructuralProblemIsShownInTheWindowNotTheErrorBox)
{
    // A KEY line with a single value is rejected before any record is read, and it is expected to
    // come back as one problem in the report rather than as a message.
    Extract("FORM W-2G\r\nKEY 1\r\n");
    window.bProblemsClick();
    ASSERT_EQ(view.problemReports.size(), 1u);
    ASSERT_EQ(view.problemReports[0].problems.size(), 1u);
    EXPECT_EQ(view.problemReports[0].problems[0].message.Bytes(), "Bad KEY segment.");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ListAllProblemsTest, CancelDuringTheCheckShowsNothing)
{
    // 20000 records give the check enough progress calls for the scripted cancel (cancelAtProgress
    // 2) to come before the check ends.
    Extract(tbdm::test::MakeExtract("W-2G", {7}, std::vector<std::vector<std::string>>(20000, {"maybe"})));
    ui.cancelAtProgress = 2;
    window.bProblemsClick();
    ASSERT_GE(ui.progressTexts.size(), 2u);
    // rfind from position 0 tests for a prefix: it returns 0 only when the text starts with that
    // phrase.
    EXPECT_EQ(ui.progressTexts[0].rfind("Checking the data extract: ", 0), 0u) << ui.progressTexts[0];
    EXPECT_GE(ui.progressEnds, 1);
    EXPECT_TRUE(view.problemReports.empty());
    EXPECT_TRUE(ui.messages.empty());
    // A busy depth of 0 shows that the busy state was undone on the cancel path too.
    EXPECT_EQ(ui.busyDepth, 0);
}

} // namespace
} // namespace tbdm::app
