/*
 * Checks the path and message helpers around an extract: where the output file goes beside it, how
 * a relative name becomes absolute on each platform, when two names mean one file, and the exact
 * wording of the summary, import instructions and field allocation texts. Path cases are split by
 * platform, since Windows resolves drive letters and both separators while POSIX treats a
 * backslash as part of a name. Only the IsSameFile test touches real files, in a temporary folder
 * with a hard link and, where allowed, a symbolic link.
 */
#include "core/extract/ExtractMessages.h"
#include "core/extract/ExtractPaths.h"
#include "support/FileLink.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tbdm {
namespace {

TEST(ExtractPaths, OutputSitsBesideTheExtract)
{
    // The output name is the extract's name behind the 2016DM_ prefix, in the same folder, and the
    // folder keeps its trailing separator.
    EXPECT_EQ(OutputPlaceFor("/data/in/w2.txt").path, "/data/in/2016DM_w2.txt");
    EXPECT_EQ(OutputPlaceFor("/data/in/w2.txt").folder, "/data/in/");
    EXPECT_EQ(OutputPlaceFor("/data/in/w2.txt").name, "2016DM_w2.txt");
    // A bare name has an empty folder, and a file at the root keeps "/" as its folder.
    EXPECT_EQ(OutputPlaceFor("w2.txt").folder, "");
    EXPECT_EQ(SplitFolderAndName("/data/in/w2.txt").folder, "/data/in/");
    EXPECT_EQ(SplitFolderAndName("/w2.txt").folder, "/");
#ifdef _WIN32
    EXPECT_EQ(OutputPlaceFor("C:\\Data\\w2.txt").path, "C:\\Data\\2016DM_w2.txt");
    // Mixed separators are kept as written, and a drive-relative name keeps its drive with no
    // separator added.
    EXPECT_EQ(OutputPlaceFor("C:\\Data/sub/w2.txt").path, "C:\\Data/sub/2016DM_w2.txt");
    EXPECT_EQ(OutputPlaceFor("C:w2.txt").path, "C:2016DM_w2.txt");
#else
    // A backslash is an ordinary character of a POSIX file name.
    EXPECT_EQ(OutputPlaceFor("/data/a\\b.txt").path, "/data/2016DM_a\\b.txt");
#endif
}

#ifdef _WIN32

// Windows completes a relative name as its own file dialogs do: by the current folder of the
// drive, with "." and ".." resolved and "/" turned into "\\".
TEST(ExtractPaths, RelativeNamesBecomeAbsoluteAsWindowsCompletesThem)
{
    test::TempDir dir;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path() / "");
    const std::string cwd = dir.Path().string();
    // The drive is the first two characters, such as "C:", and parent drops the last folder of cwd
    // for the ".." cases.
    const std::string drive = cwd.substr(0, 2);
    const std::string parent = cwd.substr(0, cwd.find_last_of('\\'));
    struct Case {
        std::string name, absolute;
    };
    // A bare drive prefix resolves through that drive's current folder, which is cwd here, and a
    // leading backslash means the root of the current drive.
    const Case cases[] = {
        {"x.txt", cwd + "\\x.txt"},
        {drive + "x.txt", cwd + "\\x.txt"},
        {"..\\a\\.\\x.txt", parent + "\\a\\x.txt"},
        {"../a/x.txt", parent + "\\a\\x.txt"},
        {"\\x.txt", drive + "\\x.txt"},
        {"C:\\abs\\x.txt", "C:\\abs\\x.txt"},
        {"Z:/abs/x.txt", "Z:/abs/x.txt"}, // an absolute name stays as written
        {"d\xc3\xa9j\xc3\xa0\\\xd0\x96.txt", cwd + "\\d\xc3\xa9j\xc3\xa0\\\xd0\x96.txt"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MakeAbsolute(c.name), c.absolute);
    }
    // The old folder is restored after the loop; the checks use EXPECT, so a failing case still
    // reaches this line.
    std::filesystem::current_path(previous);
}

#else

TEST(ExtractPaths, RelativeNamesBecomeAbsoluteWithoutNormalising)
{
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(MakeAbsolute("x.txt"), cwd + "/x.txt");
    // "." and ".." stay in the result; only the current folder is put in front.
    EXPECT_EQ(MakeAbsolute("../a/./x.txt"), cwd + "/../a/./x.txt");
    EXPECT_EQ(MakeAbsolute("/abs/x.txt"), "/abs/x.txt");
    EXPECT_EQ(MakeAbsolute("d\xc3\xa9j\xc3\xa0/\xd0\x96.txt"), cwd + "/d\xc3\xa9j\xc3\xa0/\xd0\x96.txt");
    EXPECT_EQ(MakeAbsolute(""), "");
}

#endif

// One file by identity, links included, and never two files that merely share a folder; a
// name that does not exist yet is compared by its normalised form.
TEST(ExtractPaths, SameFileMeansOneFileByIdentity)
{
    test::TempDir dir;
    const std::string file = dir.File("x.txt");
    test::WriteFileBytes(file, "x");
    test::WriteFileBytes(dir.File("y.txt"), "y");
    test::MakeLink(test::LinkKind::Hard, file, dir.File("hard.txt"));
    // Creating a symbolic link may be refused, so its check runs only when MakeLink reports
    // success.
    const bool symbolic = test::MakeLink(test::LinkKind::Symbolic, file, dir.File("symbolic.txt"));
    struct Case {
        std::string other;
        bool same;
    };
    const Case cases[] = {
        {file, true},
        {dir.File("hard.txt"), true},
        {dir.File("y.txt"), false},
        {dir.File("missing.txt"), false},
        {dir.File("sub/../x.txt"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.other);
        // Each pair is checked both ways round, so the answer must not depend on argument order.
        EXPECT_EQ(IsSameFile(file, c.other), c.same);
        EXPECT_EQ(IsSameFile(c.other, file), c.same);
    }
    // Neither name exists, yet they agree once "sub/.." is resolved, while two distinct new names
    // differ.
    EXPECT_EQ(IsSameFile(dir.File("new.txt"), dir.File("sub/../new.txt")), true);
    EXPECT_EQ(IsSameFile(dir.File("new.txt"), dir.File("other.txt")), false);
    if (symbolic) {
        // A symbolic link and a hard link to the same file count as one file.
        EXPECT_TRUE(IsSameFile(dir.File("symbolic.txt"), dir.File("hard.txt")));
    }
}

TEST(ExtractMessages, SummaryAndInstructionsReadExactly)
{
    // All texts put CR LF between lines, and the summary states the reporting year 2016.
    EXPECT_EQ(VerificationSummaryText("/d/w2c.txt", "W-2C", 12).Bytes(),
        "EXTRACT: /d/w2c.txt\r\n\r\nRETURNS: W-2C\r\nRECORDS: 12\r\n\r\nREPORTING YEAR: 2016\r\n\r\n"
        "Do you want to save the output for merging with Tabrix?");
    // The instructions split the output place into FILE and FOLDER, as OutputPlaceFor does for the
    // extract's name.
    EXPECT_EQ(ImportInstructionsText("/d/w2.txt", "W-2").Bytes(),
        "Data Extract \"w2.txt\" has been saved as\r\n"
        "\r\n"
        "FILE:  2016DM_w2.txt\r\n"
        "FOLDER:  /d/\r\n"
        "\r\n"
        "This file is now ready for importing!\r\n"
        "\r\n"
        "In order to import this file\r\n"
        "\r\n"
        "- Start TABRIX.\r\n"
        "- Open \"Client (Filer, Entity) Management\" from the \"Module\" menu.\r\n"
        "- Double click the Client (Filer) to be used.\r\n"
        "- Select Form \"W-2\" from the \"Forms\" menu.\r\n"
        "- Select \"Import ASCII Text File\" from the \"File\" menu.\r\n"
        "- Browse to the FILE in the FOLDER shown above.\r\n"
        "- Click the \"Open\" button.");
    // This is the same text that ends a run whose data lines are not a multiple of its ticked
    // fields.
    EXPECT_EQ(FieldAllocationMessage(3, 7),
        "Field allocation error.\r\n\r\nTotal fields required per record = 3\r\n\r\n"
        "is not an integral factor of\r\n\r\nTotal fields recorded in this extract = 7");
}

} // namespace
} // namespace tbdm
