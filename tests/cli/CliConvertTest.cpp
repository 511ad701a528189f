/*
 * Runs the command-line verify and convert commands through the CliFileTest fixture, which
 * captures standard output and error, exit codes and the recorded settings. Each test places
 * extract fixtures in a temporary folder. The tests check the printed text, that convert writes
 * the 2016DM_ output beside the extract and records that folder, and that failures write nothing
 * and leave the folder setting empty. Later tests cover refused outputs: links back to the
 * extract, FIFOs and devices, missing or folder extracts, and settings that cannot be recorded.
 * The POSIX-only parts use mkfifo, mknod and environment variables.
 */
#include "CliFileTest.h"
#include "core/messages/ProgramTexts.h"
#include "support/FileLink.h"

#include <gtest/gtest.h>

#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

namespace tbdm::cli {
namespace {

namespace fs = std::filesystem;

class CliConvertTest : public CliFileTest {
protected:
    // Counts every entry of the test folder, so any file a run leaves behind raises the count
    // above the fixtures placed.
    std::size_t FilesInDir() const
    {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(m_dir.Path()), fs::directory_iterator()));
    }
};

TEST_F(CliConvertTest, VerifyPrintsTheSummaryAndWritesNothing)
{
    const std::string extract = Fixture("1098e-valid.txt");
    EXPECT_EQ(Run({"verify", extract}), kExitOk);
    EXPECT_EQ(m_out,
        "EXTRACT: " + extract
            + "\n\nRETURNS: 1098-E\nRECORDS: 2\n\nREPORTING YEAR: 2016\n\n"
              "Do you want to save the output for merging with Tabrix?\n");
    EXPECT_EQ(m_err, "");
    // Only the extract is in the folder, so verify wrote no output.
    EXPECT_EQ(FilesInDir(), 1u);
    EXPECT_EQ(m_settings.TextDirectory(), "");
}

TEST_F(CliConvertTest, ConvertWritesOutputAndFolderAndPrintsInstructions)
{
    const std::string extract = Fixture("1098e-valid.txt");
    EXPECT_EQ(Run({"convert", extract}), kExitOk);
    EXPECT_EQ(m_err, "");
    // The output name is the reporting year 2016, then DM_, then the extract's name. Names with a
    // comma or quote become quoted fields with doubled quotes, and lines end in CRLF.
    EXPECT_EQ(test::ReadFileBytes(m_dir.File("2016DM_1098e-valid.txt")),
        "\"Smith, Anna\",,,,,,,,,,SSN,123456789,,,2500.00,,,,\r\n"
        "\"Blue \"\"Sky\"\" LLC\",,,,,,,,,,EIN,123456789,,,17.5,,,,\r\n");
    EXPECT_EQ(m_settings.TextDirectory(), m_dir.Folder());
    EXPECT_TRUE(m_out.starts_with("Data Extract \"1098e-valid.txt\" has been saved as\n\nFILE:  "
                                  "2016DM_1098e-valid.txt\nFOLDER:  "
        + m_dir.Folder() + "\n\n"));
    EXPECT_TRUE(m_out.ends_with("- Click the \"Open\" button.\n"));
}

TEST_F(CliConvertTest, RelativeExtractNamesAreMadeAbsolute)
{
    Fixture("1098e-valid.txt");
    // The working directory is restored right after the run, before any expectation, so later
    // tests do not run inside the temporary folder.
    const fs::path previous = fs::current_path();
    fs::current_path(m_dir.Path());
    const int code = Run({"convert", "1098e-valid.txt"});
    fs::current_path(previous);
    EXPECT_EQ(code, kExitOk);
    EXPECT_TRUE(fs::exists(m_dir.File("2016DM_1098e-valid.txt")));
    // The printed folder is absolute even though only a bare name was given.
    EXPECT_NE(m_out.find("FOLDER:  " + m_dir.Folder() + "\n"), std::string::npos);
}

TEST_F(CliConvertTest, FailuresPrintTheBoxTextAndWriteNothing)
{
    struct Case {
        const char* fixture;
        std::string message; // before the extract path
    };
    const Case cases[] = {
        {"1098e-bad-key.txt", "1098-E (2016) checksum error in KEY segment.\n\nEXTRACT = "},
        {"1098e-bad-amount.txt", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::string extract = Fixture(c.fixture);
        for (std::string_view command : {"verify", "convert"}) {
            // Both commands fail the same way and print nothing to standard output.
            EXPECT_EQ(Run({command, extract}), kExitFailure);
            EXPECT_EQ(m_out, "");
            if (!c.message.empty()) {
                EXPECT_EQ(m_err, c.message + extract + ".\n");
            }
        }
    }
    EXPECT_EQ(m_err,
        "EXTRACT = " + m_dir.File("1098e-bad-amount.txt")
            + "\n\nRecord # 2, Field # 3\nDestination field \"Box 1 - Student loan interest "
              "received\" maps to an invalid currency value \" 17.5.0\"\n");
    EXPECT_EQ(FilesInDir(), 2u) << "only the two extracts";
    EXPECT_EQ(m_settings.TextDirectory(), "");
}

// An output name that is a link to the extract itself: writing it would replace the extract.
TEST_F(CliConvertTest, AnOutputThatIsALinkToItsExtractIsRefused)
{
    const std::string extract = Fixture("1098e-valid.txt");
    const std::string extractBytes = test::ReadFileBytes(extract);
    const std::string output = m_dir.File("2016DM_1098e-valid.txt");
    for (const test::LinkKind kind : {test::LinkKind::Symbolic, test::LinkKind::Hard}) {
        SCOPED_TRACE(test::LinkKindName(kind));
        // A false result means this link kind cannot be made here, so that kind is skipped.
        if (!test::MakeLink(kind, extract, output))
            continue;
        EXPECT_EQ(Run({"convert", extract}), kExitFailure);
        EXPECT_EQ(m_out, "");
        EXPECT_EQ(m_err, "Cannot create file \"" + output + "\". The output is the extract itself.\n");
        EXPECT_EQ(test::ReadFileBytes(extract), extractBytes);
        EXPECT_EQ(FilesInDir(), 2u) << "no temporary file stays";
        EXPECT_EQ(m_settings.TextDirectory(), "");
        // Removing the link lets the next kind start from a folder holding only the extract.
        fs::remove(output);
    }
}

TEST_F(CliConvertTest, MissingExtractOrAFolderGivesTheUsageBox)
{
    const std::string missing = m_dir.File("absent.txt");
    // A missing file and a folder path both give the same usage text, built from the program name
    // and placeholder constants.
    for (const std::string& path : {missing, m_dir.Path().string()}) {
        EXPECT_EQ(Run({"convert", path}), kExitFailure);
        EXPECT_EQ(m_err,
            "Failed to open data extract:\n\n" + path + "\n\nUsage: " + std::string(kDesktopProgramFileName)
                + " " + std::string(kExtractArgumentPlaceholder) + "\n\n"
                + std::string(kExtractArgumentPlaceholder)
                + " = fully qualified file name of your data extract!\n");
    }
    // An empty extract argument is a usage error with its own exit code, not the open failure.
    EXPECT_EQ(Run({"verify", ""}), kExitUsage);
}

TEST_F(CliConvertTest, AFailureToRecordTheFolderKeepsTheOutput)
{
    const std::string extract = Fixture("1098e-valid.txt");
    // Storing the folder now fails after the output is written, so the run fails yet the output
    // stays.
    m_settings.BreakRecording();
    EXPECT_EQ(Run({"convert", extract}), kExitFailure);
    EXPECT_EQ(m_err, "Failed to create key Import\\TB2016.\n");
    EXPECT_TRUE(fs::exists(m_dir.File("2016DM_1098e-valid.txt")));

#ifndef _WIN32
    // An INI file that is a folder is the set-data error, not an abort.
    const test::TempDir config;
    // A folder in place of the INI file under XDG_CONFIG_HOME makes the settings write fail.
    fs::create_directory(config.Path() / "TABRIX.ini");
    setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    // The earlier output is removed so this run writes it anew.
    fs::remove(m_dir.File("2016DM_1098e-valid.txt"));
    EXPECT_EQ(Run({"convert", extract}), kExitFailure);
    EXPECT_EQ(m_err, "Failed to set data for 'TextDirectory'\n");
    EXPECT_TRUE(fs::exists(m_dir.File("2016DM_1098e-valid.txt")));
#endif
}

#ifndef _WIN32

// Output named like the output file but that is a FIFO or a device behind a link: the create
// error at once, and the special file stays what it was.
TEST_F(CliConvertTest, AnOutputNameTakenByASpecialFileFailsAtOnce)
{
    const std::string extract = Fixture("1098e-valid.txt");
    const std::string output = m_dir.File("2016DM_1098e-valid.txt");
    // Opening a FIFO for writing with no reader would block, so the run ending promptly is part of
    // what is checked.
    ASSERT_EQ(mkfifo(output.c_str(), 0666), 0);
    EXPECT_EQ(Run({"convert", extract}), kExitFailure);
    EXPECT_EQ(m_err, "Cannot create file \"" + output + "\". Not a regular file.\n");
    EXPECT_TRUE(fs::is_fifo(output));

    fs::remove(output);
    // When mknod is refused, mynull becomes a symlink to /dev/null, which still resolves to a
    // character device.
    if (mknod(m_dir.File("mynull").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        fs::create_symlink("/dev/null", m_dir.File("mynull"));
    // The output name is a relative link to mynull, so the device is reached through one or two
    // links.
    fs::create_symlink("mynull", output);
    EXPECT_EQ(Run({"convert", extract}), kExitFailure);
    EXPECT_EQ(m_err, "Cannot create file \"" + output + "\". Not a regular file.\n");
    EXPECT_TRUE(fs::is_character_file(output));
    // The folder holds the extract, mynull and the output link, so no temporary file remains.
    EXPECT_EQ(FilesInDir(), 3u);
}

#endif

} // namespace
} // namespace tbdm::cli
