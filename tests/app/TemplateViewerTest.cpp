/*
 * Drives TemplateViewer against a scripted user interface that records dialogs, messages, busy
 * state and print jobs, and answers from queued values. The fixture loads three template lines
 * before each test. The tests check the save dialog's settings and the bytes written, the error
 * shown when the file cannot be created, and that printing asks for a printer while busy and sends
 * pages built by PageTemplateLines.
 */
#include <gtest/gtest.h>

#include "app/viewer/TemplateViewer.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

namespace tbdm::app {
namespace {

class TemplateViewerTest : public testing::Test {
protected:
    TemplateViewerTest()
    {
        viewer.SetLines({"FORM W-2", "KEY 003101", "{BEGIN DATA}"});
    }

    tbdm::test::TempDir dir;
    test::ScriptedUserInterface ui;
    TemplateViewer viewer{ui};
};

TEST_F(TemplateViewerTest, SaveProposesTheFormsNameAndWritesEveryLineWithCrLf)
{
    // The name holds a non-ASCII character and a blank, so the save must handle a UTF-8 path.
    const std::string path = dir.File("caf\xC3\xA9 w2.txt");
    // The queued answer is what the save dialog returns, so bSaveClick writes to this path.
    ui.fileAnswers.push_back(path);
    viewer.bSaveClick();
    ASSERT_EQ(ui.saveDialogs.size(), 1u);
    // Both the title and the proposed name contain the first template line, FORM W-2.
    EXPECT_EQ(ui.saveDialogs[0].title.Bytes(), "SAVE FORM W-2 TEMPLATE");
    EXPECT_EQ(ui.saveDialogs[0].fileName.Bytes(), "FORM W-2 TEMPLATE.txt");
    EXPECT_EQ(ui.saveDialogs[0].filter, "Text Files|*.txt");
    EXPECT_EQ(ui.saveDialogs[0].defaultExtension, "TXT");
    EXPECT_TRUE(ui.saveDialogs[0].overwritePrompt);
    EXPECT_EQ(tbdm::test::ReadFileBytes(path), "FORM W-2\r\nKEY 003101\r\n{BEGIN DATA}\r\n");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(TemplateViewerTest, ASaveThatFailsShowsTheCreateErrorWithThePathAsAPath)
{
    // The folder in this path does not exist, so creating the file fails.
    const std::string path = dir.File("missing/x.txt");
    ui.fileAnswers.push_back(path);
    viewer.bSaveClick();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.starts_with("Cannot create file \"" + path + "\". "));
    // The path is the second message part and is marked UTF-8, so it is shown as a path rather
    // than as program text.
    EXPECT_EQ(ui.messages[0].parts.Parts().at(1).encoding, Encoding::Utf8);
}

TEST_F(TemplateViewerTest, PrintAsksForThePrinterUnderTheHourglassAndPrintsThePagedLines)
{
    // No page answer is queued yet, so printer setup is cancelled: the busy state was on during
    // setup and nothing prints.
    viewer.bPrintClick();
    EXPECT_EQ(ui.busyDuringPrinterSetup, std::vector<bool>{true});
    EXPECT_TRUE(ui.printJobs.empty()) << "cancelled";
    ui.pageToPrint = PageMetrics{1000, 10, 80};
    viewer.bPrintClick();
    ASSERT_EQ(ui.printJobs.size(), 1u);
    EXPECT_EQ(ui.printJobs[0].title, "FORM W-2 DATA EXTRACT TEMPLATE");
    EXPECT_EQ(ui.printJobs[0].pages, PageTemplateLines(viewer.Lines(), *ui.pageToPrint));
    // A depth back at 0 shows every busy state was ended after printing.
    EXPECT_EQ(ui.busyDepth, 0);
}

} // namespace
} // namespace tbdm::app
