/*
 * Tests the wait for a file's write lock and the rewrite of a file in place. WaitForLock polls a
 * try-lock callback, gives one notice through any live ScopedWaitObserver once the wait runs long,
 * and gives up after a limit. A scripted FileReplacement turns the system steps of Commit into
 * edits of an in-memory string, so each failure case shows which bytes the target keeps. Real
 * files with a second hard link then check that InPlace is chosen. On POSIX, child processes try a
 * flock held elsewhere and a deferred stop signal.
 */
#include "core/io/FileReplacement.h"
#include "core/io/LockWait.h"
#include "core/io/SafeFileWriter.h"
#include "core/io/TemporaryFiles.h"
#include "core/messages/UserError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#ifndef _WIN32
#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace tbdm {
namespace {

using namespace std::chrono_literals;

// Notes of waits, as a command-line program would print them.
class RecordedNotices {
public:
    // Declared before the observer, so the vector already exists when the observer starts and is
    // destroyed only after it, since members are destroyed in reverse order.
    std::vector<std::string> notices;

private:
    // Installed for as long as the object lives; every notice given in that time is appended to
    // notices.
    ScopedWaitObserver m_observer{[this](const Text& notice) { notices.push_back(notice.Bytes()); }};
};

TEST(LockWait, WaitsWhileTheLockIsHeldTellsOnceAndGivesUp)
{
    // So many tries that the callback stays busy for the whole case.
    constexpr int kNever = 1 << 30;
    const struct {
        const char* name;
        int busyTries;
        // As the cases show, the three times are the wait before the notice, the wait before
        // giving up, and the pause between tries.
        LockWaitTimes times;
        bool taken;
        std::size_t notices;
    } cases[] = {
        {"free at once", 0, {0ms, 50ms, 1ms}, true, 0},
        {"free before the notice is due", 3, {1h, 1h, 1ms}, true, 0},
        {"held past the notice, then free", 40, {5ms, 1h, 1ms}, true, 1},
        {"held for good", kNever, {5ms, 40ms, 1ms}, false, 1},
        {"held for good, given up before the notice", kNever, {1h, 20ms, 1ms}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedNotices recorded;
        int tries = 0;
        // The callback fails for the first busyTries calls and succeeds after that. With busyTries
        // 3, calls 0 to 2 find the lock held and call 3 gets it. With busyTries 0 the first try
        // wins, so even a zero notice delay gives no notice.
        const bool taken = WaitForLock([&] { return tries++ >= c.busyTries; }, Text("waiting"), c.times);
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(recorded.notices, std::vector<std::string>(c.notices, "waiting"));
    }
}

// The system's side of a rewrite in place replaced by bytes in memory, failing where a case
// says, so that every system shows the same order: lock, reserve, copy, and the way back.
class ScriptedInPlace final : public FileReplacement {
public:
    // The staged bytes come in through the constructor, so WriteAll ignores what it is given.
    ScriptedInPlace(std::string old, std::string staged)
        : FileReplacement("out.txt", "out.txt")
        , target(std::move(old))
        , m_staged(std::move(staged))
    {
        // Forces the in-place path, so the overrides below stand for the system's steps. With
        // these times a held lock gives its notice after 5ms and gives up by 40ms.
        m_method = ReplaceMethod::InPlace;
        m_lockWait = {5ms, 40ms, 1ms};
    }
    void WriteAll(std::string_view) override { }

    std::string target;
    bool lockHeld = false;
    int reserveError = 0;
    // npos lets the copy run whole; a smaller count stops the copy there and makes it report an
    // error.
    std::size_t copyFailsAfter = std::string::npos;

private:
    void CommitByRename() override { }
    bool TryLockTarget() override
    {
        return !lockHeld;
    }
    int MeasureInPlace(std::uint64_t& targetSize, std::uint64_t& stagedSize) override
    {
        targetSize = target.size();
        stagedSize = m_staged.size();
        return 0;
    }
    int ReserveTarget(std::uint64_t, std::uint64_t) override
    {
        return reserveError;
    }
    int CopyStagedToTarget() override
    {
        // Copies at most copyFailsAfter bytes over the front of the target, grows the target only
        // when the copy is longer, and returns 5 when it stopped short. With "NEW OUTPUT, LONGER"
        // (18 bytes) and a stop after 14 bytes, the 10-byte "old output" becomes "NEW OUTPUT, LO".
        const std::size_t copied = std::min(m_staged.size(), copyFailsAfter);
        target.resize(std::max(target.size(), copied));
        target.replace(0, copied, m_staged, 0, copied);
        return copied < m_staged.size() ? 5 : 0;
    }
    int SetTargetLength(std::uint64_t size) override
    {
        target.resize(size);
        return 0;
    }
    int FlushTarget() override
    {
        return 0;
    }
    int CloseInPlace() override
    {
        return 0;
    }
    [[noreturn]] void FailWithSystemError(int systemError) override
    {
        // The expected messages show this text after a "Cannot create file" prefix.
        FailWithText("system error " + std::to_string(systemError));
    }
    void Discard() noexcept override { }

    std::string m_staged;
};

TEST(InPlaceRewrite, AFailureLeavesTheOldBytesOrAtLeastTheOldLength)
{
    const struct {
        const char* name;
        std::string staged;
        bool lockHeld;
        int reserveError;
        std::size_t copyFailsAfter;
        std::string result;
        std::string target;
        std::size_t notices;
    } cases[] = {
        {"all well, shorter", "new", false, 0, std::string::npos, "ok", "new", 0},
        {"all well, longer", "new output, longer", false, 0, std::string::npos, "ok", "new output, longer",
            0},
        {"no room to reserve", "new output, longer", false, 28, std::string::npos,
            "Cannot create file \"out.txt\". system error 28", "old output", 0},
        {"the copy fails half way", "NEW OUTPUT, LONGER", false, 0, 14,
            "Cannot create file \"out.txt\". system error 5", "NEW OUTPUT", 0},
        {"another program keeps writing", "new", true, 0, std::string::npos,
            "Cannot create file \"out.txt\". Another program is writing this file", "old output", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedNotices recorded;
        ScriptedInPlace rewrite("old output", c.staged);
        rewrite.lockHeld = c.lockHeld;
        rewrite.reserveError = c.reserveError;
        rewrite.copyFailsAfter = c.copyFailsAfter;
        std::string result = "ok";
        try {
            rewrite.Commit();
        } catch (const UserError& error) {
            result = error.what();
        }
        EXPECT_EQ(result, c.result);
        // After the half-way copy the target is cut back to its old 10 bytes, "NEW OUTPUT", so the
        // old length survives even when the old bytes do not. A failed reserve or a held lock
        // leaves "old output" whole.
        EXPECT_EQ(rewrite.target, c.target);
        EXPECT_EQ(recorded.notices,
            std::vector<std::string>(
                c.notices, "Waiting for another program that is writing \"out.txt\"..."));
    }
}

// The system's own side, for real: a file with a second hard link grows and shrinks in place,
// and both names show every new byte.
TEST(InPlaceRewrite, AFileWithAnotherLinkGrowsAndShrinksInPlace)
{
    test::TempDir dir;
    const std::string path = dir.File("out.txt");
    test::WriteFileBytes(path, "old output");
    std::filesystem::create_hard_link(path, dir.File("other-name.txt"));
    // The 3 MiB content makes the file grow in place, then "short" shrinks it, so any stale tail
    // would show in the read-back.
    for (const std::string& bytes : {std::string(3u << 20, 'n'), std::string("short")}) {
        ReplaceMethod method = ReplaceMethod::Rename;
        SafeFileWriter writer(path, [&](ReplaceMethod chosen) { method = chosen; });
        writer.Write(bytes);
        writer.Commit();
        EXPECT_EQ(method, ReplaceMethod::InPlace);
        // The same new bytes under the second name show that the existing file was rewritten and
        // not swapped for a new one.
        EXPECT_TRUE(test::ReadFileBytes(path) == bytes);
        EXPECT_TRUE(test::ReadFileBytes(dir.File("other-name.txt")) == bytes);
    }
}

#ifndef _WIN32

// Another rewrite in place of the same file holds the file's own lock; ours waits for it,
// says so, and goes ahead once it is free.
TEST(InPlaceRewrite, WaitsForAnotherWriterOfTheSameFileAndSaysSo)
{
    test::TempDir dir;
    const std::string path = dir.File("out.txt");
    test::WriteFileBytes(path, "old output");
    // A second hard link makes the rewrite go in place.
    std::filesystem::create_hard_link(path, dir.File("other-name.txt"));
    // A separate open of the file; its exclusive flock is the lock the rewrite tries to take.
    int other = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(other, LOCK_EX), 0);
    std::vector<std::string> notices;
    {
        // The other writer finishes once we have said that we wait for it.
        const ScopedWaitObserver observer([&](const Text& notice) {
            notices.push_back(notice.Bytes());
            // Closing the descriptor drops the flock, so the writer's next try succeeds.
            close(other);
            other = -1;
        });
        WriteFileSafely(path, "new");
    }
    // Reached with the descriptor still open only when no notice came and the observer never
    // closed it.
    if (other >= 0)
        close(other);
    EXPECT_EQ(test::ReadFileBytes(path), "new");
    EXPECT_EQ(
        notices, std::vector<std::string>{"Waiting for another program that is writing \"" + path + "\"..."});
}

// A child that asks to be stopped while stops are deferred; what it wrote says how far it got.
std::string StopRequestedWhileDeferred(int signalNumber, int& status)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return "no pipe";
    // The child raises the signal inside the deferred scope. The write after it still happens, and
    // the signal takes effect when the scope ends, so " and went on" never arrives.
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        {
            const StopSignalsDeferred deferred;
            raise(signalNumber);
            static_cast<void>(write(pipeFds[1], "copied", 6));
        }
        static_cast<void>(write(pipeFds[1], " and went on", 12));
        // _exit skips the exit handlers and static destructors the child inherited from the test
        // process.
        _exit(0);
    }
    // The parent must close its own write end, or read would never see end of file after the child
    // dies.
    close(pipeFds[1]);
    std::string written;
    char buffer[64];
    ssize_t got;
    while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        written.append(buffer, static_cast<std::size_t>(got));
    close(pipeFds[0]);
    waitpid(child, &status, 0);
    return written;
}

TEST(StopSignalsDeferred, AStopRequestDuringTheCopyStopsTheProgramRightAfterIt)
{
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        int status = 0;
        EXPECT_EQ(StopRequestedWhileDeferred(signalNumber, status), "copied");
        // The child must die by that same signal, not exit normally.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << "the request still stops it";
    }
}

#endif

} // namespace
} // namespace tbdm
