/*
 * Tests how converted output is saved and how its folder is recorded. WithTextDirectory edits INI
 * text as bytes, and IniFileRegistry applies that edit to a file under a separate .lock file,
 * reporting the failing step as a UserError. SaveOutput first writes the output, named 2016DM_
 * plus the extract's name, beside the extract; it then records that folder and returns the
 * instructions text, and a failed step stops the later ones. FileOutput keeps appended bytes out
 * of its target until Commit, and an output that is the extract itself is refused.
 * MakeUserRegistry records the folder in user settings that ScopedUserSettings reads back.
 */
#include "core/extract/SaveOutput.h"
#include "core/extract/OutputFolderPlatform.h"
#include "core/extract/OutputFolderRegistry.h"
#include "core/io/LockWait.h"
#include "core/io/SystemErrors.h"
#include "core/messages/UserError.h"
#include "support/FileLink.h"
#include "support/TempDir.h"
#include "support/UserSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#ifdef _WIN32
#include "core/extract/OutputFolderRegistryWindows.h"

#include <windows.h>
#else
#include "support/Unprivileged.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace tbdm {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// WithTextDirectory is checked as a pure text edit. Each case gives the exact bytes before and
// after setting the folder to /out/, so a change to any byte outside the entry shows up.
TEST(IniText, TextDirectoryIsSetAndEveryOtherByteKept)
{
    struct Case {
        const char* name;
        std::string before, after;
    };
    // With no line break in the text to copy, as in a new file, a lone byte order mark or a lone
    // header, added lines end in LF.
    const std::string entry = "TextDirectory=/out/\n";
    const Case cases[] = {
        {"new file", "", "[Import\\TB2016]\n" + entry},
        {"other section, no final break", "[Other]\nA=1", "[Other]\nA=1\n[Import\\TB2016]\n" + entry},
        {"added lines end as the first line does: CR LF", "[Other]\r\nA=1\r\n",
            "[Other]\r\nA=1\r\n[Import\\TB2016]\r\nTextDirectory=/out/\r\n"},
        {"added lines end as the first line does: CR", "[Other]\rA=1",
            "[Other]\rA=1\r[Import\\TB2016]\rTextDirectory=/out/\r"},
        {"key added to a CR LF section", "[Import\\TB2016]\r\nX=1\r\n",
            "[Import\\TB2016]\r\nX=1\r\nTextDirectory=/out/\r\n"},
        {"CR alone ends lines", "[Import\\TB2016]\rTextDirectory=/old/\rX=1\r",
            "[Import\\TB2016]\rTextDirectory=/out/\rX=1\r"},
        {"a byte order mark is kept and ignored", "\xEF\xBB\xBF[Import\\TB2016]\r\nTextDirectory=/old/\r\n",
            "\xEF\xBB\xBF[Import\\TB2016]\r\nTextDirectory=/out/\r\n"},
        {"a key added before an empty LF line of a CR file keeps the two lines apart",
            "[A]\r[Import\\TB2016]\n\n", "[A]\r[Import\\TB2016]\nTextDirectory=/out/\n\n"},
        {"a byte order mark alone", "\xEF\xBB\xBF", "\xEF\xBB\xBF[Import\\TB2016]\n" + entry},
        {"key replaced where it stands, case folded",
            "[import\\tb2016]\r\nX=1\r\n  textdirectory = /old/\r\nY=2\r\n",
            "[import\\tb2016]\r\nX=1\r\nTextDirectory=/out/\r\nY=2\r\n"},
        {"only the first key is replaced", "[Import\\TB2016]\nTextDirectory=a\nTextDirectory=b\n",
            "[Import\\TB2016]\n" + entry + "TextDirectory=b\n"},
        {"key without a line break gets LF", "[Import\\TB2016]\nTextDirectory=a",
            "[Import\\TB2016]\n" + entry},
        {"missing key goes after the last non-blank line of the section",
            "[Import\\TB2016]\nX=1\n\n\n[Next]\nTextDirectory=keep\n",
            "[Import\\TB2016]\nX=1\n" + entry + "\n\n[Next]\nTextDirectory=keep\n"},
        {"section header at the very end", "[Import\\TB2016]", "[Import\\TB2016]\n" + entry},
        {"a key of another section is not ours", "[A]\nTextDirectory=x\n",
            "[A]\nTextDirectory=x\n[Import\\TB2016]\n" + entry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WithTextDirectory(c.before, "/out/"), c.after);
    }
}

// Turns SetTextDirectory's outcome into one string: "ok" or the UserError's message. Tests can
// then compare the exact failure text; any other exception passes through.
std::string SetAndReport(OutputFolderRegistry& registry, const std::string& folder)
{
    try {
        registry.SetTextDirectory(folder);
        return "ok";
    } catch (const UserError& error) {
        return error.what();
    }
}

// Three outcomes in turn. A missing chain of folders is created. A file standing where a folder
// must be gives the create-key message. A file that cannot be written gives the set-data message
// and keeps its bytes.
TEST(IniFileRegistry, CreatesItsFolderOrSaysWhichStepFailed)
{
    test::TempDir dir;
    IniFileRegistry fresh(dir.File("config/deeper/TABRIX.ini"));
    EXPECT_EQ(SetAndReport(fresh, "/data/"), "ok");
    EXPECT_EQ(test::ReadFileBytes(dir.File("config/deeper/TABRIX.ini")),
        "[Import\\TB2016]\nTextDirectory=/data/\n");

    test::WriteFileBytes(dir.File("blocker"), "a file where the folder should be");
    IniFileRegistry blocked(dir.File("blocker/TABRIX.ini"));
    EXPECT_EQ(SetAndReport(blocked, "/data/"), "Failed to create key Import\\TB2016");

    const std::string locked = dir.File("locked.ini");
    test::WriteFileBytes(locked, "[A]\n");
    IniFileRegistry registry(locked);
#ifdef _WIN32
    fs::permissions(locked, fs::perms::owner_read);
    const std::string report = SetAndReport(registry, "/data/");
    fs::permissions(locked, fs::perms::owner_write, fs::perm_options::add);
#else
    // The file is readable and writable by its owner only, and the update runs as another user,
    // who may do neither.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_write);
    const std::string report = test::RunAsUnprivilegedUser([&] { return SetAndReport(registry, "/data/"); });
#endif
    EXPECT_EQ(report, "Failed to set data for 'TextDirectory'");
    EXPECT_EQ(test::ReadFileBytes(locked), "[A]\n");
}

// A folder holding a line break would cut the value and add lines of its own; a file that is
// no regular file fails at once. The INI file stays as it was.
TEST(IniFileRegistry, RefusesFoldersWithLineBreaksAndIniFilesThatAreNoRegularFile)
{
    test::TempDir dir;
    const std::string ini = dir.File("TABRIX.ini");
    test::WriteFileBytes(ini, "[Import\\TB2016]\nTextDirectory=/old/\n");
    IniFileRegistry registry(ini);
    // Each folder holds CR, LF or both, and every one is refused with the set-data message. The
    // file is checked once after all three attempts.
    for (const std::string folder : {"/inj\n[Import\\TB2016]\nTextDirectory=/evil/", "/a\rb/", "/a\r\n"}) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(SetAndReport(registry, folder), "Failed to set data for 'TextDirectory'");
    }
    EXPECT_EQ(test::ReadFileBytes(ini), "[Import\\TB2016]\nTextDirectory=/old/\n");

    // A directory stands where the INI file should be; on Windows the device NUL is added,
    // elsewhere a FIFO and a link to it.
    fs::create_directory(dir.Path() / "folder.ini");
    std::vector<std::string> specials = {dir.File("folder.ini")};
#ifdef _WIN32
    specials.push_back("NUL");
#else
    // A FIFO opened for reading waits for a writer, so failing at once means the registry did not
    // wait on it.
    ASSERT_EQ(mkfifo(dir.File("fifo.ini").c_str(), 0666), 0);
    fs::create_symlink("fifo.ini", dir.Path() / "link.ini");
    specials.push_back(dir.File("fifo.ini"));
    specials.push_back(dir.File("link.ini"));
#endif
    for (const std::string& special : specials) {
        SCOPED_TRACE(special);
        IniFileRegistry specialRegistry(special);
        EXPECT_EQ(SetAndReport(specialRegistry, "/data/"), "Failed to set data for 'TextDirectory'");
    }
#ifndef _WIN32
    // The FIFO is still a FIFO: the failed update did not replace it with a regular file.
    EXPECT_TRUE(fs::is_fifo(dir.File("fifo.ini")));
#endif
}

// The INI file and its lock, as Linux keeps the record.
#ifndef _WIN32

// Another program that changes the file under the same lock, while we are between reading
// and writing it, waits for us, and its change is kept.
TEST(IniFileRegistry, TwoProgramsUpdatingAtOnceLoseNothing)
{
    test::TempDir dir;
    const std::string ini = dir.File("TABRIX.ini");
    test::WriteFileBytes(ini, "[Other]\nA=1\n");
    pid_t other = -1;
    // The second constructor argument takes over the final write. It receives the path and the new
    // text between reading and writing the file, which lets the test start a second program at
    // exactly that moment.
    IniFileRegistry registry(ini, [&](const std::string& path, std::string_view text) {
        other = fork();
        // flock locks belong to the open file description, and a forked child shares it through
        // inherited descriptors. Closing them makes the child's lock request its own.
        if (other == 0) {
            // A program of its own holds none of our open files, our lock's among them.
            for (int fd = 3; fd < 1024; ++fd)
                close(fd);
            // The child's update waits on the lock the parent holds, then reads the file the
            // parent wrote and replaces the key in it.
            IniFileRegistry second(ini);
            second.SetTextDirectory("/second/");
            _exit(0);
        }
        // Without the lock the other program is done by now; with it, it waits for us.
        for (int i = 0; i < 50 && waitpid(other, nullptr, WNOHANG) == 0; ++i)
            usleep(10000);
        // Polling lasts at most 50 × 10 ms = 0.5 s before the parent writes /first/.
        WriteFileSafely(path, text);
    });
    EXPECT_EQ(SetAndReport(registry, "/first/"), "ok");
    int status = 0;
    waitpid(other, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // /first/ was written first, and the child then replaced the key with /second/ while keeping
    // [Other], so neither update lost the other's change.
    EXPECT_EQ(test::ReadFileBytes(ini), "[Other]\nA=1\n[Import\\TB2016]\nTextDirectory=/second/\n");
    // The lock is a separate file and is left beside the INI file.
    EXPECT_TRUE(fs::is_regular_file(ini + ".lock"));
}

// The XDG rules ignore a configuration folder that is not absolute.
TEST(IniFileRegistry, AConfigFolderThatIsNotAbsoluteIsIgnored)
{
    // The variable is saved here and restored at the end, because setenv changes it for the whole
    // test process.
    const char* set = std::getenv("XDG_CONFIG_HOME");
    const std::optional<std::string> configHome = set ? std::optional<std::string>(set) : std::nullopt;
    const char* home = std::getenv("HOME");
    // With HOME unset, the expected fallback path starts from an empty string.
    const std::string homeConfig = std::string(home ? home : "") + "/.config/TABRIX.ini";
    const struct {
        const char* configHome;
        std::string path;
    } cases[] = {
        {"relative/config", homeConfig},
        {"./config", homeConfig},
        {"/absolute/config", "/absolute/config/TABRIX.ini"},
    };
    for (const auto& c : cases) {
        setenv("XDG_CONFIG_HOME", c.configHome, 1);
        EXPECT_EQ(DefaultIniPath(), c.path) << c.configHome;
    }
    if (configHome)
        setenv("XDG_CONFIG_HOME", configHome->c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

// A link in the lock file's place could make us create any file the link names.
TEST(IniFileRegistry, ALinkInPlaceOfTheLockFileIsNotFollowed)
{
    test::TempDir dir;
    const std::string ini = dir.File("TABRIX.ini");
    // The link points to a file that does not exist, so following it would create that file.
    fs::create_symlink(dir.File("elsewhere"), ini + ".lock");
    IniFileRegistry registry(ini);
    EXPECT_EQ(SetAndReport(registry, "/out/"), "ok");
    EXPECT_FALSE(fs::exists(dir.File("elsewhere")));
    EXPECT_EQ(test::ReadFileBytes(ini), "[Import\\TB2016]\nTextDirectory=/out/\n");
}

// A program stuck while holding the lock makes us wait a while, saying so, and then fail.
TEST(IniFileRegistry, ALockHeldTooLongFailsWithTheSetDataError)
{
    test::TempDir dir;
    const std::string ini = dir.File("TABRIX.ini");
    const std::string lockPath = ini + ".lock";
    // This is a separate open of the lock file. flock locks belong to each open file description,
    // so even a later request from this same process conflicts with this one.
    const int held = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    std::vector<std::string> notices;
    // Collects every waiting notice given while the observer lives; exactly one is expected.
    const ScopedWaitObserver observer([&](const Text& notice) { notices.push_back(notice.Bytes()); });
    std::string result = "ok";
    try {
        // The lock stays held for the whole attempt, so the constructor gives up with the set-data
        // error naming the lock file.
        const IniFileLock lock(ini, {5ms, 40ms, 1ms});
    } catch (const UserError& error) {
        result = error.what();
    }
    EXPECT_EQ(result,
        "Failed to set data for 'TextDirectory'. Another program holds the lock \"" + lockPath + "\"");
    EXPECT_EQ(notices,
        std::vector<std::string>{"Waiting for another program that holds the lock \"" + lockPath + "\"..."});
    close(held);
    // Once the other descriptor is closed, the lock is free and the same call succeeds.
    EXPECT_NO_THROW(IniFileLock(ini, {5ms, 40ms, 1ms}));
}

TEST(IniFileRegistry, WithoutHomeTheAccountsHomeFolderIsUsed)
{
    const auto value = [](const char* name) {
        const char* set = std::getenv(name);
        return set ? std::optional<std::string>(set) : std::nullopt;
    };
    const std::optional<std::string> home = value("HOME");
    const std::optional<std::string> configHome = value("XDG_CONFIG_HOME");
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    // Read while both variables are unset, but compared only at the end, after they have been
    // restored.
    const std::string path = DefaultIniPath();
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(DefaultIniPath(), "/home/someone/.config/TABRIX.ini");
    if (home)
        setenv("HOME", home->c_str(), 1);
    if (configHome)
        setenv("XDG_CONFIG_HOME", configHome->c_str(), 1);
    // The fallback is the current account's home folder from the password database, plus .config.
    EXPECT_EQ(path, std::string(getpwuid(getuid())->pw_dir) + "/.config/TABRIX.ini");
}

#endif

// Every SetTextDirectory call fails with the create-key message. This lets a test see what
// SaveOutput does after the output file has been written.
class FailingRegistry final : public OutputFolderRegistry {
public:
    void SetTextDirectory(const std::string&) override
    {
        throw UserError("Failed to create key Import\\TB2016");
    }
};

TEST(SaveOutput, WritesFileThenFolderThenGivesInstructions)
{
    test::TempDir dir;
    const std::string extract = dir.File("w2.txt");
    IniFileRegistry registry(dir.File("TABRIX.ini"));
    // SaveOutput writes 2016DM_ plus the extract's file name into the extract's folder, then
    // returns the instructions as Text.
    const std::string instructions = SaveOutput(extract, "W-2", "a,b\r\n", registry).Bytes();
    EXPECT_EQ(test::ReadFileBytes(dir.File("2016DM_w2.txt")), "a,b\r\n");
    // The recorded folder is the extract's folder in the form dir.Folder() gives.
    EXPECT_EQ(test::ReadFileBytes(dir.File("TABRIX.ini")),
        "[Import\\TB2016]\nTextDirectory=" + dir.Folder() + "\n");
    EXPECT_TRUE(
        instructions.starts_with("Data Extract \"w2.txt\" has been saved as\r\n\r\nFILE:  2016DM_w2.txt\r\n"
                                 "FOLDER:  "
            + dir.Folder() + "\r\n"));

    // Saving again replaces the file; zero records give zero bytes.
    SaveOutput(extract, "W-2", "", registry);
    // Zero bytes still replace the earlier file rather than leaving it.
    EXPECT_EQ(test::ReadFileBytes(dir.File("2016DM_w2.txt")), "");
}

TEST(SaveOutput, AFailedStepSkipsTheLaterOnes)
{
    test::TempDir dir;
    IniFileRegistry registry(dir.File("TABRIX.ini"));
    const std::string missingFolder = dir.File("gone/w2.txt");
    try {
        // The extract's folder does not exist, so the first step, creating the output, fails.
        SaveOutput(missingFolder, "W-2", "x\r\n", registry);
        FAIL() << "no error";
    } catch (const UserError& error) {
        EXPECT_EQ(std::string(error.what()),
            "Cannot create file \"" + dir.File("gone/2016DM_w2.txt") + "\". "
                + FileFailureText(FileFailure::NoSuchFolder));
    }
    // No INI file exists, so the folder was never recorded once the file step failed.
    EXPECT_FALSE(fs::exists(dir.File("TABRIX.ini")));

    FailingRegistry failing;
    EXPECT_THROW(SaveOutput(dir.File("w2.txt"), "W-2", "x\r\n", failing), UserError);
    // Only the registry step failed; the output written before it stays.
    EXPECT_EQ(test::ReadFileBytes(dir.File("2016DM_w2.txt")), "x\r\n");
}

// Whether the bytes come whole or were streamed, an output name that is a link to the extract
// is the create error, and the extract and the recorded folder stay as they were.
TEST(SaveOutput, AnOutputThatIsTheExtractItselfIsNotWritten)
{
    test::TempDir dir;
    const std::string extract = dir.File("w2.txt");
    const std::string output = dir.File("2016DM_w2.txt");
    test::WriteFileBytes(extract, "the extract");
    // A hard link makes the output path and the extract one file under two names.
    test::MakeLink(test::LinkKind::Hard, extract, output);
    IniFileRegistry registry(dir.File("TABRIX.ini"));
    const std::string refusal = "Cannot create file \"" + output + "\". The output is the extract itself";
    try {
        SaveOutput(extract, "W-2", "a,b\r\n", registry);
        ADD_FAILURE() << "no error";
    } catch (const UserError& error) {
        EXPECT_EQ(std::string(error.what()), refusal);
    }
    try {
        // Gone before the extract is read: Windows may hold the file open while it lives.
        FileOutput streamed(output);
        // Append leaves the target untouched, as the FileOutput test shows, so the extract still
        // holds its own bytes when SaveStreamedOutput refuses.
        streamed.Append("a,b\r\n");
        SaveStreamedOutput(extract, "W-2", streamed, registry);
        ADD_FAILURE() << "no error";
    } catch (const UserError& error) {
        EXPECT_EQ(std::string(error.what()), refusal);
    }
    EXPECT_EQ(test::ReadFileBytes(extract), "the extract");
    // The refusal comes before the folder step, so no INI file is made.
    EXPECT_FALSE(fs::exists(dir.File("TABRIX.ini")));
}

TEST(FileOutput, NothingAppearsBeforeCommitAndCreateErrorsWaitForIt)
{
    test::TempDir dir;
    const std::string target = dir.File("2016DM_x.txt");
    test::WriteFileBytes(target, "old");
    {
        FileOutput output(target);
        output.Append("new");
        // Appended bytes stay out of the target, and dropping the FileOutput without Commit keeps
        // the old file.
        EXPECT_EQ(test::ReadFileBytes(target), "old");
    }
    EXPECT_EQ(test::ReadFileBytes(target), "old");

    // Commit with nothing appended still replaces the target, here with zero bytes.
    FileOutput empty(target);
    empty.Commit();
    EXPECT_EQ(test::ReadFileBytes(target), "");

    // A missing folder is reported only at Commit; Append does not fail on it.
    FileOutput unwritable(dir.File("gone/out.txt"));
    EXPECT_NO_THROW(unwritable.Append("x"));
    EXPECT_THROW(unwritable.Commit(), UserError);
}

TEST(UserRegistry, RecordsTheFolderAsTheSystemNamesItAndReplacesIt)
{
    // Settings reads back what MakeUserRegistry records, and nothing is recorded at the start.
    test::ScopedUserSettings settings;
    const auto registry = MakeUserRegistry();
    EXPECT_EQ(settings.TextDirectory(), "");
    // Each folder replaces the one before it, and the bytes read back equal the UTF-8 bytes given,
    // even for characters outside a single code page.
    const std::string folders[] = {
        "/data/",
        "/d\xc3\xa9j\xc3\xa0 vu/\xd0\x96 \xe6\x97\xa5/", // "déjà vu/Ж 日/": beyond any one code page
        "/",
    };
    for (const std::string& folder : folders) {
        EXPECT_EQ(SetAndReport(*registry, folder), "ok");
        EXPECT_EQ(settings.TextDirectory(), folder);
    }
}

TEST(UserRegistry, AFailureToCreateTheKeyIsReportedAsSuch)
{
    test::ScopedUserSettings settings;
    // BreakRecording makes the first step fail, so the create-key message comes and nothing is
    // recorded.
    settings.BreakRecording();
    EXPECT_EQ(SetAndReport(*MakeUserRegistry(), "/other/"), "Failed to create key Import\\TB2016");
    EXPECT_EQ(settings.TextDirectory(), "");
}

#ifdef _WIN32

TEST(UserRegistry, AKeyThatCannotBeOpenedFailsAtTheFirstStep)
{
    // Wine grants every registry access, so the refusal comes through the root key: a closed one.
    HKEY closed = nullptr;
    // Software is opened for reading and its handle is closed at once. The handle given to
    // MakeRegistryUnder is then no longer valid, so the very first step fails.
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Software", 0, nullptr, 0, KEY_READ, nullptr, &closed, nullptr);
    RegCloseKey(closed);
    EXPECT_EQ(SetAndReport(*MakeRegistryUnder(closed), "C:\\data\\"), "Failed to create key Import\\TB2016");
}

#endif

} // namespace
} // namespace tbdm
