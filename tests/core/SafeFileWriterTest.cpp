/*
 * Tests WriteFileSafely and SafeFileWriter on real folders. A writer stages its bytes and changes
 * the target only at Commit. It replaces by rename, or rewrites in place where a rename would
 * change the file's identity, owner or links. An abandoned or signalled run leaves no temporary
 * file, and a later run removes what a killed run left. Folders, devices, FIFOs and sockets fail
 * at once, and every failure is checked as its user-facing "Cannot create file" message.
 */
#include "core/io/SafeFileWriter.h"
#include "core/io/SystemErrors.h"
#include "core/io/TemporaryFiles.h"
#include "core/messages/UserError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#ifdef _WIN32
#include "support/HeldOpenFile.h"
#else
#include "support/Unprivileged.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace tbdm {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::WriteFileBytes;

// Returns a UserError as its message and success as "ok", so each case compares one string.
std::string WriteAndReport(const std::string& path, std::string_view bytes)
{
    try {
        WriteFileSafely(path, bytes);
        return "ok";
    } catch (const UserError& error) {
        return error.what();
    }
}

// Builds the expected failure message, taking its reason text from FileFailureText.
std::string CannotCreate(const std::string& path, FileFailure failure)
{
    return "Cannot create file \"" + path + "\". " + FileFailureText(failure);
}

std::size_t EntriesIn(const fs::path& folder)
{
    // Counts only the folder's direct entries; a leftover temporary file raises the count.
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(SafeFileWriter, WritesNewFilesAndReplacesOldOnes)
{
    test::TempDir dir;
    const std::string path = dir.File("out.txt");
    EXPECT_EQ(WriteAndReport(path, "first\r\n"), "ok");
    EXPECT_EQ(WriteAndReport(path, "second"), "ok");
    EXPECT_EQ(ReadFileBytes(path), "second");
    // An empty write still replaces the file, leaving it empty rather than unchanged.
    EXPECT_EQ(WriteAndReport(path, ""), "ok");
    EXPECT_EQ(ReadFileBytes(path), "");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u) << "no temporary file may stay behind";
}

TEST(SafeFileWriter, StreamsLargeOutputAndLeavesTheTargetAloneUntilCommit)
{
    test::TempDir dir;
    const std::string path = dir.File("big.txt");
    WriteFileBytes(path, "old");
    std::string expected;
    {
        SafeFileWriter writer(path);
        // About 2 MB of numbered lines plus 3 MiB more, large enough that the writer has to stream
        // its output.
        for (int i = 0; i < 30000; ++i) {
            const std::string line = "line " + std::to_string(i) + std::string(60, 'x') + "\r\n";
            writer.Write(line);
            expected += line;
        }
        writer.Write(std::string(3u << 20, 'y'));
        expected += std::string(3u << 20, 'y');
        // Before Commit, the target still holds its old bytes.
        EXPECT_EQ(ReadFileBytes(path), "old");
        writer.Commit();
    }
    EXPECT_EQ(ReadFileBytes(path), expected);

    {
        SafeFileWriter abandoned(path);
        abandoned.Write("never committed");
    }
    EXPECT_EQ(ReadFileBytes(path), expected);
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(SafeFileWriter, MissingFolderFailsWithTheCreateErrorAndLeavesNothing)
{
    test::TempDir dir;
    const std::string path = dir.File("missing/out.txt");
    EXPECT_EQ(WriteAndReport(path, "x"), CannotCreate(path, FileFailure::NoSuchFolder));
    // Zero entries: the failed create also left no temporary file in the test folder.
    EXPECT_EQ(EntriesIn(dir.Path()), 0u);
}

#ifdef _WIN32

// A folder or a device fails at once; a device is never replaced by a text file.
TEST(SafeFileWriter, ATargetThatIsNoRegularFileFailsAtOnce)
{
    test::TempDir dir;
    fs::create_directory(dir.Path() / "folder");
    EXPECT_EQ(WriteAndReport(dir.File("folder"), "x"),
        CannotCreate(dir.File("folder"), FileFailure::TargetIsAFolder));
    EXPECT_EQ(WriteAndReport("NUL", "x"), "Cannot create file \"NUL\". Not a regular file");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u) << "no temporary file may stay behind";
}

#else

// Folders, FIFOs, devices and sockets fail at once, also behind a symbolic link; nothing
// waits on a FIFO, and a device is never replaced by a text file.
TEST(SafeFileWriter, ATargetThatIsNoRegularFileFailsAtOnce)
{
    test::TempDir dir;
    fs::create_directory(dir.Path() / "folder");
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0666), 0);
    // A device of our own where we may make one (as root); elsewhere the system's null device.
    if (mknod(dir.File("device").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        fs::create_symlink("/dev/null", dir.Path() / "device");
    // A bound UNIX socket appears in the folder as a socket file.
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = dir.File("socket");
    // Strictly less than, because the zeroed address must keep a terminating zero byte after the
    // copied path.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // The link targets are relative names, so each link reaches the entry beside it.
    for (const char* name : {"fifo", "device", "socket"})
        fs::create_symlink(name, dir.Path() / ("link-to-" + std::string(name)));

    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"folder", "Is a directory"},
        {"fifo", "Not a regular file"},
        {"link-to-fifo", "Not a regular file"},
        {"device", "Not a regular file"},
        {"link-to-device", "Not a regular file"},
        {"socket", "Not a regular file"},
        {"link-to-socket", "Not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File(c.name);
        // Links are followed, so a link to a FIFO, a device or a socket fails the same way as the
        // entry itself.
        EXPECT_EQ(WriteAndReport(path, "x"), "Cannot create file \"" + path + "\". " + c.reason);
    }
    close(listener);
    EXPECT_TRUE(fs::is_fifo(dir.File("fifo")));
    EXPECT_TRUE(fs::is_character_file(dir.File("device")));
    // Seven entries: the folder, the FIFO, the device, the socket and the three links.
    EXPECT_EQ(EntriesIn(dir.Path()), 7u) << "no temporary file may stay behind";
}

#endif

// Temporary names are short: a target whose name fills the folder's limit still works.
TEST(SafeFileWriter, ATargetWithTheLongestNameIsReplaced)
{
    test::TempDir dir;
    const std::string path = dir.File(std::string(255, 'n'));
    EXPECT_EQ(WriteAndReport(path, "first"), "ok");
    EXPECT_EQ(WriteAndReport(path, "second"), "ok");
    EXPECT_EQ(ReadFileBytes(path), "second");
}

TEST(SafeFileWriter, ReadOnlyTargetFailsAndStaysForAnOrdinaryUser)
{
    test::TempDir dir;
    const std::string path = dir.File("locked.txt");
    WriteFileBytes(path, "keep me");
    // On Windows the read-only attribute binds every user; POSIX tests it as one without rights.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
#ifdef _WIN32
    const std::string report = WriteAndReport(path, "new");
    // Gives the owner write access again, so the read-only attribute does not outlast the test.
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
#else
    const std::string report = test::RunAsUnprivilegedUser([&] { return WriteAndReport(path, "new"); });
#endif
    EXPECT_EQ(report, CannotCreate(path, FileFailure::AccessDenied));
    EXPECT_EQ(ReadFileBytes(path), "keep me");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(SafeFileWriter, AnAbandonedInPlaceRewriteLeavesTheFileAlone)
{
    test::TempDir dir;
    const std::string path = dir.File("out.txt");
    WriteFileBytes(path, "precious");
    fs::create_hard_link(path, dir.File("link.txt"));
    {
        ReplaceMethod method = ReplaceMethod::Rename;
        SafeFileWriter abandoned(path, [&](ReplaceMethod chosen) { method = chosen; });
        abandoned.Write(std::string(3u << 20, 'y'));
        // The in-place choice is already reported during Write, before any Commit.
        EXPECT_EQ(method, ReplaceMethod::InPlace);
    }
    EXPECT_EQ(ReadFileBytes(path), "precious");
    // Only the file and its link remain; the abandoned rewrite left no staged file.
    EXPECT_EQ(EntriesIn(dir.Path()), 2u);
}

TEST(SafeFileWriter, TemporaryNamesFollowOnePattern)
{
    // As these cases show, a valid name is ".tbdm-", then eight letters or digits, then a
    // lower-case ".tmp", with nothing before or after.
    EXPECT_TRUE(IsTemporaryFileName(".tbdm-aZ09bY18.tmp"));
    for (const char* name : {".tbdm-aZ09bY1.tmp", ".tbdm-aZ09bY18.tmpx", "x.tbdm-aZ09bY18.tmp",
             ".tbdm-aZ09bY1-.tmp", ".tbdm-aZ09bY18.TMP"})
        EXPECT_FALSE(IsTemporaryFileName(name)) << name;
}

#ifdef _WIN32

TEST(SafeFileWriter, AFileHeldOpenByAnotherProgramFailsAndStays)
{
    test::TempDir dir;
    const std::string path = dir.File("in use.txt");
    WriteFileBytes(path, "precious");
    {
        const test::HeldOpenFile held(path);
        // While another handle holds the file open, the replace fails as HeldOpen and the old
        // bytes stay.
        EXPECT_EQ(WriteAndReport(path, "new"), CannotCreate(path, FileFailure::HeldOpen));
    }
    EXPECT_EQ(ReadFileBytes(path), "precious");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
    EXPECT_EQ(WriteAndReport(path, "new"), "ok") << "once the other program lets go";
}

#else

// The parts of stat compared before and after a replace; the same inode, owner, mode and link
// count mean the existing file was rewritten.
struct FileIdentity {
    ino_t inode = 0;
    uid_t owner = 0;
    mode_t mode = 0;
    nlink_t links = 0;
};

FileIdentity IdentityOf(const std::string& path)
{
    struct stat info { };
    EXPECT_EQ(stat(path.c_str(), &info), 0);
    return {info.st_ino, info.st_uid, info.st_mode, info.st_nlink};
}

// TMPDIR names another folder while one lives.
class ScopedTemporaryFolder {
public:
    // Saves any previous TMPDIR, so the destructor can put it back, or unset TMPDIR when there was
    // none.
    explicit ScopedTemporaryFolder(const std::string& folder)
    {
        if (const char* set = std::getenv("TMPDIR"))
            m_previous = set;
        setenv("TMPDIR", folder.c_str(), 1);
    }
    ~ScopedTemporaryFolder()
    {
        if (m_previous)
            setenv("TMPDIR", m_previous->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    // Copying is deleted so the restore happens only once.
    ScopedTemporaryFolder(const ScopedTemporaryFolder&) = delete;
    ScopedTemporaryFolder& operator=(const ScopedTemporaryFolder&) = delete;

private:
    std::optional<std::string> m_previous;
};

// Where a rename would lose what a plain replace keeps, the file is rewritten in place: the
// same file, owner, permissions and links, with the new bytes, and only at Commit.
TEST(SafeFileWriter, RewritesInPlaceWhereARenameWouldLoseSomething)
{
    constexpr uid_t kNobody = 65534;
    // Only the owner may write in the folder, so another user cannot create a temporary file
    // beside the target.
    const auto closedFolder = [](const test::TempDir& dir) {
        fs::create_directory(dir.Path() / "sub");
        fs::permissions(dir.Path() / "sub",
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read
                | fs::perms::others_exec);
    };
    // World-writable with the sticky bit: another user may create files there but may not rename
    // over a file owned by someone else.
    const auto stickyFolder = [](const test::TempDir& dir) {
        fs::create_directory(dir.Path() / "sub");
        fs::permissions(dir.Path() / "sub", fs::perms::all | fs::perms::sticky_bit);
    };
    // World-writable without the sticky bit: a rename would succeed, but the new file would belong
    // to the user who wrote it.
    const auto openFolder = [](const test::TempDir& dir) {
        fs::create_directory(dir.Path() / "sub");
        fs::permissions(dir.Path() / "sub", fs::perms::all);
    };
    const struct {
        const char* name;
        std::function<void(const test::TempDir&)> makeFolder;
        bool unprivileged;
        bool hardLink;
    } cases[] = {
        {"writable file in a folder closed to the user", closedFolder, true, false},
        {"another owner's 0666 file in a sticky folder", stickyFolder, true, false},
        {"another owner's 0666 file in an open folder", openFolder, true, false},
        {"a file with another hard link", openFolder, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        c.makeFolder(dir);
        const std::string path = dir.File("sub/out.txt");
        WriteFileBytes(path, "precious old bytes");
        // Mode 0666, so the unprivileged user may write the file's bytes even where it may not
        // replace the file.
        fs::permissions(path,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write
                | fs::perms::others_read | fs::perms::others_write);
        if (c.hardLink)
            fs::create_hard_link(path, dir.File("sub/other-name.txt"));
        const FileIdentity before = IdentityOf(path);
        // The bytes are staged in the temporary folder: a folder of this test's own, never the
        // one every program of the unprivileged user shares (which another may fill or close).
        fs::create_directory(dir.Path() / "staging");
        // Open to everyone, so the unprivileged user can stage its bytes there.
        fs::permissions(dir.Path() / "staging", fs::perms::all);

        const auto replace = [&] {
            const ScopedTemporaryFolder staging(dir.File("staging"));
            ReplaceMethod method = ReplaceMethod::Rename;
            SafeFileWriter writer(path, [&](ReplaceMethod chosen) { method = chosen; });
            writer.Write("new");
            // Read after Write but before Commit, to show that the target still holds its old
            // bytes.
            const std::string untouched = ReadFileBytes(path);
            writer.Commit();
            // Joins the chosen method and the untouched bytes into one string, so a single check
            // covers both.
            return std::string(method == ReplaceMethod::InPlace ? "in place " : "renamed ") + untouched;
        };
        EXPECT_EQ(
            c.unprivileged ? test::RunAsUnprivilegedUser(replace) : replace(), "in place precious old bytes");

        EXPECT_EQ(ReadFileBytes(path), "new");
        const FileIdentity after = IdentityOf(path);
        // An unchanged inode and link count show a rewrite of the existing file, not a new file
        // renamed over it.
        EXPECT_EQ(after.inode, before.inode);
        EXPECT_EQ(after.owner, before.owner);
        EXPECT_NE(after.owner, kNobody);
        EXPECT_EQ(after.mode, before.mode);
        EXPECT_EQ(after.links, before.links);
        if (c.hardLink) {
            EXPECT_EQ(ReadFileBytes(dir.File("sub/other-name.txt")), "new");
        }
        // Only out.txt, plus the hard link where there is one; no temporary file is left in sub.
        EXPECT_EQ(EntriesIn(dir.Path() / "sub"), c.hardLink ? 2u : 1u);
    }
}

std::vector<std::string> TemporaryFilesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Only names matching the temporary pattern count, so other files in the folder are
        // ignored.
        if (IsTemporaryFileName(entry.path().filename().string()))
            names.push_back(entry.path().filename().string());
    }
    return names;
}

// A child that writes part of a replace and is then stopped by the signal.
int StopWhileWriting(const std::string& path, int signalNumber)
{
    const pid_t child = fork();
    if (child == 0) {
        // Stages 3 MiB, then the signal arrives before any Commit.
        SafeFileWriter writer(path);
        writer.Write(std::string(3u << 20, 'x'));
        raise(signalNumber);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Returns the signal that ended the child, or -1 when the child exited on its own.
    return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
}

TEST(SafeFileWriter, ARunStoppedByASignalLeavesNoTemporaryFile)
{
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) {
        SCOPED_TRACE(signalNumber);
        test::TempDir dir;
        const std::string path = dir.File("out.txt");
        WriteFileBytes(path, "old");
        EXPECT_EQ(StopWhileWriting(path, signalNumber), signalNumber) << "the signal still ends the program";
        EXPECT_EQ(EntriesIn(dir.Path()), 1u);
        EXPECT_EQ(ReadFileBytes(path), "old");
    }
}

// A run killed outright leaves its temporary file; the next replace in that folder removes
// it, but never the file of a run still writing.
TEST(SafeFileWriter, TheNextRunRemovesAKilledRunsTemporaryFileButNotALiveOne)
{
    test::TempDir dir;
    const std::string path = dir.File("out.txt");
    // SIGKILL cannot be caught, so this run leaves its temporary file behind.
    ASSERT_EQ(StopWhileWriting(path, SIGKILL), SIGKILL);
    const std::vector<std::string> leftOver = TemporaryFilesIn(dir.Path());
    ASSERT_EQ(leftOver.size(), 1u);
    // This name is close to the pattern but does not match it, so cleanup must leave it.
    WriteFileBytes(dir.File(".tbdm-notours.tmp"), "not of the pattern");

    // A writer kept open in this process; its temporary file stays live while the next runs clean
    // the folder.
    SafeFileWriter live(dir.File("live.txt"));
    live.Write("live");
    EXPECT_EQ(WriteAndReport(path, "next"), "ok");
    const std::vector<std::string> remaining = TemporaryFilesIn(dir.Path());
    ASSERT_EQ(remaining.size(), 1u) << "only the live run's temporary file stays";
    // The file left is the live writer's, not the one the killed run left.
    EXPECT_NE(remaining[0], leftOver[0]);
    // A further run in the same folder also spares the live file.
    EXPECT_EQ(WriteAndReport(dir.File("third.txt"), "third"), "ok");
    live.Commit();
    EXPECT_EQ(ReadFileBytes(dir.File("live.txt")), "live");
    // Commit moved the live file into place, so no temporary file remains.
    EXPECT_TRUE(TemporaryFilesIn(dir.Path()).empty());
    EXPECT_TRUE(fs::exists(dir.File(".tbdm-notours.tmp")));
}

TEST(SafeFileWriter, KeepsPermissionsAndWritesThroughSymbolicLinks)
{
    test::TempDir dir;
    const std::string real = dir.File("real.txt");
    const std::string link = dir.File("link.txt");
    WriteFileBytes(real, "old");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("real.txt", link);

    // The write goes to the file the link points to: the link stays a link, and the real file
    // keeps mode 0640.
    EXPECT_EQ(WriteAndReport(link, "through the link"), "ok");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFileBytes(real), "through the link");
    EXPECT_EQ(fs::status(real).permissions(),
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(SafeFileWriter, NewFilesGetTheUsualPermissions)
{
    test::TempDir dir;
    // Under umask 022 a new file comes out as 0644. The old umask is restored before the check, so
    // later tests see it unchanged.
    const mode_t previous = umask(022);
    EXPECT_EQ(WriteAndReport(dir.File("new.txt"), "x"), "ok");
    umask(previous);
    EXPECT_EQ(fs::status(dir.File("new.txt")).permissions(),
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

#endif

} // namespace
} // namespace tbdm
