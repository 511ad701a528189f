/*
 * Drives MainWindow through whole extract runs with a scripted user interface and a recording
 * view, checking what the user is shown and what lands on disk. The Verify button opens a file
 * dialog, converts the chosen extract and asks on a summary box whether to save. On Yes it writes
 * a 2016DM_ output beside the extract and records that folder in the user settings. The
 * command-line tests reach the same run through FormShow and FormShown, and dropped files reach it
 * through FilesDropped. The fixture gives each test its own temporary folder and scoped settings,
 * so outputs and recorded folders stay within one test.
 */
#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/mainwindow/MainWindow.h"
#include "core/io/SystemErrors.h"
#include "core/messages/ProgramTexts.h"
#include "support/RecordingView.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"
#include "support/UserSettings.h"

#ifndef _WIN32
#include "support/Unprivileged.h"
#endif

namespace tbdm::app {
namespace {

namespace fs = std::filesystem;

// A minimal valid extract: the form line in lower case (the selector later shows it upper-cased as
// 1098-E), a key, and one record of three fields between the data markers.
const std::string kValid1098E = "FORM 1098-e\r\nKEY 0191000000000010010000\r\n{BEGIN DATA}\r\n"
                                "Smith, Anna\r\n123-45-6789\r\n$2,500.00\r\n{END DATA}\r\n";
// The converted record of kValid1098E has 19 comma-separated columns: the name quoted because it
// holds a comma in column 0, an SSN marker in column 10, the digits without dashes in 11, and the
// amount without dollar sign or thousands separator in 14.
const std::string kValidOutput = "\"Smith, Anna\",,,,,,,,,,SSN,123456789,,,2500.00,,,,\r\n";

// Each test gets a folder for its extracts and its own place for the folder record.
class ExtractRunTest : public testing::Test {
protected:
    // Writes the bytes under the given name in the test folder and returns the full path, which
    // tests queue as a file-dialog answer or pass as an argument.
    std::string Extract(const std::string& name, const std::string& bytes)
    {
        const std::string path = m_dir.File(name);
        tbdm::test::WriteFileBytes(path, bytes);
        return path;
    }

    // Gathers each row's tick in row order, so a whole tick set compares in one EXPECT_EQ.
    std::vector<bool> Ticks(const MainWindow& form) const
    {
        std::vector<bool> ticks;
        for (const FieldRow& row : form.Rows())
            ticks.push_back(row.ticked);
        return ticks;
    }

    // The folder the settings hold as the last text directory; the tests expect it empty after a
    // declined or failed save.
    std::string RecordedFolder() const
    {
        return m_settings.TextDirectory();
    }
    // Reads the output written beside the extract under the 2016DM_ prefix.
    std::string Output(const std::string& name) const
    {
        return tbdm::test::ReadFileBytes(m_dir.File("2016DM_" + name));
    }

    tbdm::test::TempDir m_dir;
    tbdm::test::ScopedUserSettings m_settings;
    test::ScriptedUserInterface ui;
    test::RecordingView view;
};

// The program's name as the usage text gives it.
constexpr const char* kProgram = "tbdatamerge";

// The ticks a 1098-E run leaves: 19 rows with rows 0, 11 and 14 ticked, the same columns
// kValidOutput fills with name, SSN digits and amount.
std::vector<bool> TicksOf1098E()
{
    std::vector<bool> ticks(19, false);
    ticks[0] = ticks[11] = ticks[14] = true;
    return ticks;
}

TEST_F(ExtractRunTest, CancellingTheOpenDialogChangesNothing)
{
    MainWindow form(ui, view, kProgram);
    // A nullopt file answer makes the scripted open dialog return as cancelled.
    ui.fileAnswers.push_back(std::nullopt);
    form.bVerifyClick();
    ASSERT_EQ(ui.openDialogs.size(), 1u);
    EXPECT_EQ(ui.openDialogs[0].filter, "Text files (*.txt)|*.txt|All files (*.*)|*.*");
    EXPECT_EQ(ui.openDialogs[0].defaultExtension, "TXT");
    EXPECT_TRUE(ui.messages.empty());
    // Position -1 means no form is selected, and no rows means no field list was loaded.
    EXPECT_EQ(form.Selector().position, -1);
    EXPECT_EQ(form.Rows().size(), 0u);
}

TEST_F(ExtractRunTest, AFailedRunShowsTheErrorAndLeavesTheFormAndTicks)
{
    MainWindow form(ui, view, kProgram);
    // The third field "12x" is no currency value, so the conversion fails at record 1, field 3,
    // and the box names the extract, that place and the destination field.
    const std::string path = Extract("bad.txt",
        "FORM 1098-E\r\nKEY 0191000000000010010000\r\n{BEGIN DATA}\r\n"
        "A\r\n123456789\r\n12x\r\n{END DATA}\r\n");
    ui.fileAnswers.push_back(path);
    form.bVerifyClick();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "Tabrix Data Merge Module ");
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(ui.messages[0].text,
        "EXTRACT = " + path
            + "\r\n\r\nRecord # 1, Field # 3\r\nDestination field \"Box 1 - Student loan interest received\" "
              "maps "
              "to an invalid currency value \"12x\"");
    EXPECT_EQ(form.Selector().text, "1098-E");
    // The form line and key come before the bad field, and the selection and ticks they set stay
    // after the error.
    EXPECT_EQ(Ticks(form), TicksOf1098E());
    // A busy depth back at 0 shows every busy cursor begun was ended despite the failure; there is
    // no beep, as no summary box was reached.
    EXPECT_EQ(ui.busyDepth, 0);
    EXPECT_EQ(ui.beeps, 0);
    EXPECT_FALSE(fs::exists(m_dir.File("2016DM_bad.txt")));
}

TEST_F(ExtractRunTest, AnsweringNoWritesNothing)
{
    MainWindow form(ui, view, kProgram);
    const std::string path = Extract("w.txt", kValid1098E);
    ui.fileAnswers.push_back(path);
    // No declines the save that the summary box offers.
    ui.messageAnswers.push_back(MessageAnswer::No);
    form.bVerifyClick();
    ASSERT_EQ(ui.messages.size(), 1u);
    // A successful verification beeps once with its question.
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(ui.messages[0].caption, "Successful Verification");
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(ui.messages[0].text,
        "EXTRACT: " + path
            + "\r\n\r\nRETURNS: 1098-E\r\nRECORDS: 1\r\n\r\nREPORTING YEAR: 2016\r\n\r\n"
              "Do you want to save the output for merging with Tabrix?");
    EXPECT_FALSE(fs::exists(m_dir.File("2016DM_w.txt")));
    // A declined run records no folder.
    EXPECT_EQ(RecordedFolder(), "");
}

// Lists the extract's folder while the summary asks, when the output waits in its temporary file.
class FolderAtSummary final : public test::ScriptedUserInterface {
public:
    explicit FolderAtSummary(fs::path folder)
        : m_folder(std::move(folder))
    {
    }
    // Lists the folder at the moment the summary box opens, then answers as the scripted interface
    // would, so the test sees what is on disk while the user is still deciding.
    MessageAnswer MessageBox(
        const Text& caption, const Text& text, MessageIcon icon, MessageButtons buttons) override
    {
        if (caption.Bytes() == "Successful Verification") {
            for (const fs::directory_entry& entry : fs::directory_iterator(m_folder))
                namesAtSummary.push_back(entry.path().filename().string());
        }
        return test::ScriptedUserInterface::MessageBox(caption, text, icon, buttons);
    }
    std::vector<std::string> namesAtSummary;

private:
    fs::path m_folder;
};

TEST_F(ExtractRunTest, TheOutputWaitsInATemporaryFileUntilYesAndGoesOnNo)
{
    // Both answers run with their own interface and window; the extract is rewritten and any
    // earlier output removed, so each pass starts from the same folder.
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        FolderAtSummary summaryUi(m_dir.Path());
        MainWindow form(summaryUi, view, kProgram);
        const std::string path = Extract("w.txt", kValid1098E);
        fs::remove(m_dir.File("2016DM_w.txt"));
        summaryUi.fileAnswers.push_back(path);
        summaryUi.messageAnswers.push_back(answer);
        form.bVerifyClick();
        // While the question is open the folder holds the extract and one temporary file, and
        // nothing yet under the output's final name.
        EXPECT_EQ(summaryUi.namesAtSummary.size(), 2u) << "the extract and the output's temporary file";
        EXPECT_EQ(
            std::count(summaryUi.namesAtSummary.begin(), summaryUi.namesAtSummary.end(), "2016DM_w.txt"), 0);
        std::vector<std::string> namesAfter;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_dir.Path()))
            namesAfter.push_back(entry.path().filename().string());
        std::sort(namesAfter.begin(), namesAfter.end());
        // After No the temporary file is gone and the extract is alone; after Yes the folder holds
        // the extract and the output with the converted bytes.
        if (answer == MessageAnswer::No) {
            EXPECT_EQ(namesAfter, std::vector<std::string>{"w.txt"});
        } else {
            EXPECT_EQ(namesAfter, (std::vector<std::string>{"2016DM_w.txt", "w.txt"}));
            EXPECT_EQ(Output("w.txt"), kValidOutput);
            // Replacing a big output takes a while: the hourglass shows for it.
            EXPECT_EQ(summaryUi.cursorChanges, (std::vector<bool>{true, false, true, false}));
        }
    }
}

#ifdef _WIN32

// An output that may not be replaced (read-only; Wine, like Windows for this, honours no
// folder rights): nothing can wait beside it, so the run only checks, and Yes meets the same
// create error as a direct save would.
TEST_F(ExtractRunTest, WhereNoTemporaryFileCanBeMadeYesGivesTheCreateError)
{
    // An existing output with old bytes, made read-only for its owner.
    const std::string path = Extract("w.txt", kValid1098E);
    const std::string output = m_dir.File("2016DM_w.txt");
    tbdm::test::WriteFileBytes(output, "old");
    fs::permissions(output, fs::perms::owner_read);
    MainWindow form(ui, view, kProgram);
    ui.fileAnswers.push_back(path);
    ui.messageAnswers.push_back(MessageAnswer::Yes);
    form.bVerifyClick();
    // Write permission is added back straight after the run, before any assertion can end the test
    // early with the file still read-only.
    fs::permissions(output, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].caption, "Successful Verification");
    EXPECT_EQ(ui.messages[1].caption, "Tabrix Data Merge Module ");
    // The second box must read exactly as ErrorBoxText renders a create failure with the
    // access-denied text, and the old bytes must remain.
    EXPECT_EQ(ui.messages[1].text,
        ErrorBoxText("Cannot create file \"" + output + "\". " + FileFailureText(FileFailure::AccessDenied)));
    EXPECT_EQ(tbdm::test::ReadFileBytes(output), "old");
    // A failed save records no folder.
    EXPECT_EQ(RecordedFolder(), "");
}

#else

// A folder the user may not write: nothing can wait beside the output, so the run only
// checks, and Yes meets the same create error as a direct save would.
TEST_F(ExtractRunTest, WhereNoTemporaryFileCanBeMadeYesGivesTheCreateError)
{
    const std::string path = Extract("w.txt", kValid1098E);
    // Leaves group and others without write permission on the folder, so a different user cannot
    // create files in it.
    fs::permissions(m_dir.Path(),
        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read
            | fs::perms::others_exec);
    // The run happens as a user without write rights to the folder; only a text report crosses
    // back, each box as caption|text on its own line.
    const std::string report = tbdm::test::RunAsUnprivilegedUser([&] {
        test::ScriptedUserInterface childUi;
        test::RecordingView childView;
        MainWindow form(childUi, childView, kProgram);
        childUi.fileAnswers.push_back(path);
        childUi.messageAnswers.push_back(MessageAnswer::Yes);
        form.bVerifyClick();
        std::string shown;
        for (const test::ShownMessage& message : childUi.messages)
            shown += message.caption + "|" + message.text + "\n";
        return shown;
    });
    // The first reported line must start with the summary caption, and a later line must hold the
    // create error naming the output.
    EXPECT_EQ(report.substr(0, report.find('\n')).substr(0, 24), "Successful Verification|");
    EXPECT_NE(report.find(
                  "\nTabrix Data Merge Module |Cannot create file \"" + m_dir.File("2016DM_w.txt") + "\". "),
        std::string::npos)
        << report;
    EXPECT_FALSE(fs::exists(m_dir.File("2016DM_w.txt")));
}

#endif

TEST_F(ExtractRunTest, AnsweringYesSavesRecordsTheFolderAndShowsTheInstructions)
{
    MainWindow form(ui, view, kProgram);
    const std::string path = Extract("w.txt", kValid1098E);
    ui.fileAnswers.push_back(path);
    ui.messageAnswers.push_back(MessageAnswer::Yes);
    form.bVerifyClick();
    // Yes writes the output, records the extract's folder and then shows an instructions box
    // naming the saved file.
    EXPECT_EQ(Output("w.txt"), kValidOutput);
    EXPECT_EQ(RecordedFolder(), m_dir.Folder());
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].caption, "Data Extract Import Instructions");
    EXPECT_EQ(ui.messages[1].icon, MessageIcon::None);
    EXPECT_EQ(ui.messages[1].buttons, MessageButtons::Ok);
    EXPECT_TRUE(ui.messages[1].text.starts_with(
        "Data Extract \"w.txt\" has been saved as\r\n\r\nFILE:  2016DM_w.txt"));
    EXPECT_EQ(Ticks(form), TicksOf1098E());
}

// Command-line mode: the window's first showing runs the conversion before it is visible.
class CommandLineModeTest : public ExtractRunTest {
protected:
    // True when the window is to be shown: the conversion did not end the program.
    bool Show(MainWindow& form, const std::vector<std::string>& arguments)
    {
        return !form.FormShow(arguments);
    }
};

TEST_F(CommandLineModeTest, NoArgumentOrOnlyBlanksMeansInteractiveUse)
{
    // Only the program name, or one argument of blanks and a tab, leaves the window interactive
    // with no box, no rows and exit code 0.
    for (const std::vector<std::string>& arguments :
        {std::vector<std::string>{"prog"}, std::vector<std::string>{"prog", " \t "}}) {
        MainWindow form(ui, view, kProgram);
        EXPECT_TRUE(Show(form, arguments));
        EXPECT_EQ(form.Rows().size(), 0u);
        EXPECT_EQ(form.ExitCode(), 0);
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CommandLineModeTest, AMissingFileOrAFolderShowsTheUsageOnce)
{
    // A path that does not exist and a path that is a folder both fail to open; the interface is
    // shared by both passes, so its messages are cleared each time.
    for (const std::string& path : {m_dir.File("absent.txt"), m_dir.Path().string()}) {
        ui.messages.clear();
        MainWindow form(ui, view, kProgram);
        const bool visible = Show(form, {"prog", path});
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].caption, "Tabrix Data Merge Module [ 2016 ]");
        EXPECT_EQ(ui.messages[0].icon, MessageIcon::Warning);
        // The usage text names kProgram, not the "prog" passed as the first argument.
        EXPECT_EQ(ui.messages[0].text,
            "Failed to open data extract:\r\n\r\n" + path + "\r\n\r\nUsage: " + kProgram + " "
                + std::string(kExtractArgumentPlaceholder) + "\r\n\r\n"
                + std::string(kExtractArgumentPlaceholder)
                + " = fully qualified file name of your data extract!");
        EXPECT_TRUE(visible);
        EXPECT_EQ(form.Selector().position, -1);
        EXPECT_EQ(form.Rows().size(), 0u);
        // The window stays shown, but the exit code reports the failure.
        EXPECT_EQ(form.ExitCode(), 1);
    }
}

TEST_F(CommandLineModeTest, AFailingKeyLeavesTheFormShownAndNothingTicked)
{
    // The key segment is rejected after the form line is read, so W-2 is selected with its 63 rows
    // loaded and none ticked.
    const std::string path = Extract("k.txt", "FORM w-2\r\nKEY 12\r\n");
    MainWindow form(ui, view, kProgram);
    // Arguments after the extract path are ignored.
    const bool visible = Show(form, {"prog", path, "ignored second argument"});
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Bad KEY segment.\r\n\r\nEXTRACT = " + path + ".");
    EXPECT_TRUE(visible);
    EXPECT_EQ(form.Selector().text, "W-2");
    EXPECT_EQ(form.Rows().size(), 63u);
    EXPECT_EQ(form.CountTickedFields(), 0);
    EXPECT_EQ(form.ExitCode(), 1);
}

TEST_F(CommandLineModeTest, AValidExtractIsSavedAndTheProgramEnds)
{
    // A name with a space, passed relative and padded with blanks: the argument is trimmed and
    // taken from the current folder, which the test sets and restores right after Show so no later
    // failure leaves it changed.
    Extract("w 2.txt", kValid1098E);
    const fs::path previous = fs::current_path();
    fs::current_path(m_dir.Path());
    MainWindow form(ui, view, kProgram);
    const bool visible = Show(form, {"prog", " w 2.txt "});
    fs::current_path(previous);
    // The save ends the program without a summary question or beep; the instructions box is the
    // only one shown, with exit code 0.
    EXPECT_FALSE(visible);
    EXPECT_EQ(Output("w 2.txt"), kValidOutput);
    EXPECT_EQ(RecordedFolder(), m_dir.Folder());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "Data Extract Import Instructions");
    EXPECT_EQ(ui.beeps, 0);
    EXPECT_EQ(form.ExitCode(), 0);
}

TEST_F(CommandLineModeTest, AFolderThatCannotBeRecordedAfterTheSaveIsAFailure)
{
    const std::string path = Extract("r.txt", kValid1098E);
    // Recording the folder fails after the output is written, so the output stays but the run
    // counts as failed: an error box, the window kept and exit code 1.
    m_settings.BreakRecording();
    MainWindow form(ui, view, kProgram);
    EXPECT_TRUE(Show(form, {"prog", path}));
    EXPECT_EQ(Output("r.txt"), kValidOutput);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(form.ExitCode(), 1);
}

TEST_F(CommandLineModeTest, VerifyOptionAsksBeforeItSavesOnceTheWindowShows)
{
    const std::string path = Extract("v.txt", kValid1098E);
    MainWindow form(ui, view, kProgram);
    // With --verify, FormShow only stores the request; the run waits for FormShown.
    EXPECT_TRUE(Show(form, {"prog", "--verify", path}));
    EXPECT_TRUE(ui.messages.empty()) << "nothing runs before the window is shown";
    ui.messageAnswers.push_back(MessageAnswer::No);
    form.FormShown();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "Successful Verification");
    EXPECT_FALSE(fs::exists(m_dir.File("2016DM_v.txt")));
    EXPECT_EQ(form.ExitCode(), 0);
    // A second FormShown does not run the request again.
    form.FormShown();
    EXPECT_EQ(ui.messages.size(), 1u) << "the request runs once";
}

TEST_F(CommandLineModeTest, ListProblemsOptionShowsTheProblemsWindow)
{
    // An extract that leaves problems; with --list-problems they go to the view's problems window,
    // and no file dialog opens, as the path came from the command line.
    const std::string path = Extract("p.txt",
        "FORM 1098-E\r\nKEY 0191000000000010010000\r\n{BEGIN DATA}\r\n"
        "Smith\r\n12\r\n1.00\r\n{END DATA}\r\n");
    MainWindow form(ui, view, kProgram);
    EXPECT_TRUE(Show(form, {"prog", "--list-problems", path}));
    form.FormShown();
    ASSERT_EQ(view.problemReports.size(), 1u);
    EXPECT_EQ(view.problemReports[0].extractPath, path);
    EXPECT_FALSE(view.problemReports[0].problems.empty());
    EXPECT_TRUE(ui.openDialogs.empty());
}

TEST_F(ExtractRunTest, ADroppedExtractIsVerifiedAndADroppedSheetNeedsAForm)
{
    MainWindow form(ui, view, kProgram);
    // A dropped .txt is verified as the Verify button would do it; the second dropped path shows
    // no box of its own.
    ui.messageAnswers.push_back(MessageAnswer::No);
    form.FilesDropped({Extract("d.txt", kValid1098E), m_dir.File("second.txt")});
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "Successful Verification");
    EXPECT_EQ(form.Selector().text, "1098-E");

    MainWindow blank(ui, view, kProgram);
    // A dropped .XLSX, upper-case extension and all, goes to the import, which on a window without
    // a form asks for one first.
    blank.FilesDropped({m_dir.File("Sheet.XLSX")});
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].icon, MessageIcon::Information) << "the import asks for a form first";
    EXPECT_TRUE(ui.openDialogs.empty());
}

// Enough records for several progress reports.
std::string Large1098E()
{
    // Every record holds a distinct name, a nine-digit TIN and an amount, so nothing but the
    // cancel stops the run.
    std::string bytes = "FORM 1098-E\r\nKEY 0191000000000010010000\r\n{BEGIN DATA}\r\n";
    for (int r = 0; r < 30000; ++r)
        bytes += "Name " + std::to_string(r) + "\r\n123456789\r\n1.00\r\n";
    return bytes + "{END DATA}\r\n";
}

TEST_F(ExtractRunTest, CancellingTheProgressEndsTheRunSilently)
{
    MainWindow form(ui, view, kProgram);
    ui.fileAnswers.push_back(Extract("big.txt", Large1098E()));
    // The scripted interface cancels at the third progress report; the second report gives the
    // count done with a thousands separator.
    ui.cancelAtProgress = 3;
    form.bVerifyClick();
    EXPECT_EQ(ui.progressTexts.size(), 3u);
    EXPECT_EQ(ui.progressTexts[1], "Converting the data extract: 5,460 records done");
    // The progress window is ended once, no box is shown, the busy cursor is undone and the ticks
    // stay as the form line set them.
    EXPECT_EQ(ui.progressEnds, 1);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.busyDepth, 0);
    EXPECT_EQ(Ticks(form), TicksOf1098E());
}

TEST_F(CommandLineModeTest, ACancelledRunLeavesTheWindowOpenWithoutABox)
{
    const std::string path = Extract("big.txt", Large1098E());
    // Cancelled at the second report, the command-line run keeps the window open, shows no box and
    // writes no output.
    ui.cancelAtProgress = 2;
    MainWindow form(ui, view, kProgram);
    EXPECT_TRUE(Show(form, {"prog", path}));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(form.Selector().text, "1098-E");
    EXPECT_EQ(Ticks(form), TicksOf1098E());
    EXPECT_FALSE(fs::exists(m_dir.File("2016DM_big.txt")));
}

} // namespace
} // namespace tbdm::app
