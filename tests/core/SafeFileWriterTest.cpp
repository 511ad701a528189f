#include "io/SafeFileWriter.h"
#include "io/SystemErrors.h"
#include "support/TempDir.h"
#include "texts/UserError.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include "support/HeldOpenFile.h"
#else
#include "support/Unprivileged.h"

#include <sys/stat.h>
#endif

namespace tbdm {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::WriteFileBytes;

std::string WriteAndReport(const std::string& path, std::string_view bytes)
{
    try {
        WriteFileSafely(path, bytes);
        return "ok";
    } catch (const UserError& error) {
        return error.what();
    }
}

std::string CannotCreate(const std::string& path, FileFailure failure)
{
    return "Cannot create file \"" + path + "\". " + FileFailureText(failure);
}

std::size_t EntriesIn(const fs::path& folder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(SafeFileWriter, WritesNewFilesAndReplacesOldOnes)
{
    test::TempDir dir;
    const std::string path = dir.File("out.txt");
    EXPECT_EQ(WriteAndReport(path, "first\r\n"), "ok");
    EXPECT_EQ(WriteAndReport(path, "second"), "ok");
    EXPECT_EQ(ReadFileBytes(path), "second");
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
        for (int i = 0; i < 30000; ++i) {
            const std::string line = "line " + std::to_string(i) + std::string(60, 'x') + "\r\n";
            writer.Write(line);
            expected += line;
        }
        writer.Write(std::string(3u << 20, 'y'));
        expected += std::string(3u << 20, 'y');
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
    EXPECT_EQ(EntriesIn(dir.Path()), 0u);
}

TEST(SafeFileWriter, ATargetThatIsAFolderFails)
{
    test::TempDir dir;
    fs::create_directory(dir.Path() / "sub");
    EXPECT_EQ(
        WriteAndReport(dir.File("sub"), "x"), CannotCreate(dir.File("sub"), FileFailure::TargetIsAFolder));
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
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
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
#else
    const std::string report = test::RunAsUnprivilegedUser([&] { return WriteAndReport(path, "new"); });
#endif
    EXPECT_EQ(report, CannotCreate(path, FileFailure::AccessDenied));
    EXPECT_EQ(ReadFileBytes(path), "keep me");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

#ifdef _WIN32

TEST(SafeFileWriter, AFileHeldOpenByAnotherProgramFailsAndStays)
{
    test::TempDir dir;
    const std::string path = dir.File("in use.txt");
    WriteFileBytes(path, "precious");
    {
        const test::HeldOpenFile held(path);
        EXPECT_EQ(WriteAndReport(path, "new"), CannotCreate(path, FileFailure::HeldOpen));
    }
    EXPECT_EQ(ReadFileBytes(path), "precious");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
    EXPECT_EQ(WriteAndReport(path, "new"), "ok") << "once the other program lets go";
}

#else

TEST(SafeFileWriter, FailedReplaceLeavesTheOldFileIntact)
{
    // The file may be written but its folder may not: the temporary cannot be made, so
    // nothing may be truncated on the way to the error.
    test::TempDir dir;
    fs::create_directory(dir.Path() / "closed");
    const std::string path = dir.File("closed/out.txt");
    WriteFileBytes(path, "precious");
    fs::permissions(path, fs::perms::all);
    fs::permissions(dir.Path() / "closed",
        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read
            | fs::perms::others_exec);
    const std::string report = test::RunAsUnprivilegedUser([&] { return WriteAndReport(path, "new"); });
    EXPECT_EQ(report, CannotCreate(path, FileFailure::AccessDenied));
    EXPECT_EQ(ReadFileBytes(path), "precious");
}

TEST(SafeFileWriter, KeepsPermissionsAndWritesThroughSymbolicLinks)
{
    test::TempDir dir;
    const std::string real = dir.File("real.txt");
    const std::string link = dir.File("link.txt");
    WriteFileBytes(real, "old");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("real.txt", link);

    EXPECT_EQ(WriteAndReport(link, "through the link"), "ok");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFileBytes(real), "through the link");
    EXPECT_EQ(fs::status(real).permissions(),
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(SafeFileWriter, NewFilesGetTheUsualPermissions)
{
    test::TempDir dir;
    const mode_t previous = umask(022);
    EXPECT_EQ(WriteAndReport(dir.File("new.txt"), "x"), "ok");
    umask(previous);
    EXPECT_EQ(fs::status(dir.File("new.txt")).permissions(),
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

#endif

} // namespace
} // namespace tbdm
