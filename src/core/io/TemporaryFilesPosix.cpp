#include "core/io/TemporaryFilesPosix.h"
#include "core/io/TemporaryFiles.h"
#include "core/io/TemporarySlots.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tbdm {
namespace {

// Paths of the registered temporary files, each a copy owned by its slot.
TemporarySlots<char> registeredPaths{};

constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

// While a StopSignalsDeferred lives, a person's stop request is kept here and acted on when
// the last one ends.
std::atomic<int> deferringStops{0};
std::atomic<int> deferredStop{0};

bool IsStopRequest(int signalNumber)
{
    return signalNumber == SIGINT || signalNumber == SIGTERM || signalNumber == SIGHUP;
}

void RemoveRegisteredAndStop(int signalNumber)
{
    if (deferringStops.load() > 0 && IsStopRequest(signalNumber)) {
        deferredStop.store(signalNumber);
        return;
    }
    for (auto& slot : registeredPaths) {
        if (const char* path = slot.load())
            unlink(path);
    }
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

// Only signals the program leaves at their default, which stops it, are taken over.
void InstallSignalCleanup()
{
    static const bool installed = [] {
        for (const int signalNumber : kCleanupSignals) {
            struct sigaction previous { };
            if (sigaction(signalNumber, nullptr, &previous) != 0 || (previous.sa_flags & SA_SIGINFO) != 0
                || previous.sa_handler != SIG_DFL)
                continue;
            struct sigaction action { };
            action.sa_handler = RemoveRegisteredAndStop;
            sigemptyset(&action.sa_mask);
            sigaction(signalNumber, &action, nullptr);
        }
        return true;
    }();
    static_cast<void>(installed);
}

// A lock on the folder itself: creators hold it shared from creating their temporary file
// until they have locked it; a cleaner holds it exclusively, so it never meets a temporary
// file in the moment between its creation and its lock.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder)
        : m_fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
    }
    ~FolderLock()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    int Fd() const
    {
        return m_fd;
    }
    bool TryExclusive()
    {
        return m_fd >= 0 && flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    }
    void Shared()
    {
        while (m_fd >= 0 && flock(m_fd, LOCK_SH) != 0 && errno == EINTR) { }
    }

private:
    int m_fd;
};

// A file of the pattern goes only when its lock can be taken, so its run has ended, and
// only when the name still leads to the file that was locked.
void RemoveIfAbandoned(int folderFd, const char* name)
{
    const int fd = openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat held { };
    struct stat named { };
    if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0
        && fstatat(folderFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == held.st_dev
        && named.st_ino == held.st_ino)
        unlinkat(folderFd, name, 0);
    close(fd);
}

void RemoveAbandonedTemporaries(int folderFd)
{
    const int listFd = openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0)
        return;
    DIR* folder = fdopendir(listFd);
    if (!folder) {
        close(listFd);
        return;
    }
    while (const dirent* entry = readdir(folder)) {
        if (IsTemporaryFileName(entry->d_name))
            RemoveIfAbandoned(folderFd, entry->d_name);
    }
    closedir(folder);
}

std::string InFolder(const std::string& folder, std::string_view name)
{
    std::string path = folder;
    if (path.empty() || path.back() != '/')
        path.push_back('/');
    return path.append(name);
}

} // namespace

TemporaryFile CreateTemporaryFile(const std::string& folder)
{
    FolderLock lock(folder);
    if (lock.TryExclusive())
        RemoveAbandonedTemporaries(lock.Fd());
    lock.Shared();
    TemporaryFile file;
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        std::string path = InFolder(folder, RandomTemporaryName());
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            flock(fd, LOCK_EX);
            file.fd = fd;
            file.path = std::move(path);
            return file;
        }
        if (errno != EEXIST) {
            file.error = errno;
            return file;
        }
    }
    file.error = EEXIST;
    return file;
}

TemporaryFile CreateStagingFile()
{
    const char* configured = std::getenv("TMPDIR");
    const std::string folder = configured && *configured ? configured : "/tmp";
    TemporaryFile file;
#ifdef O_TMPFILE
    file.fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (file.fd >= 0)
        return file;
#endif
    file = CreateTemporaryFile(folder);
    if (file.fd >= 0)
        unlink(file.path.c_str());
    file.path.clear();
    return file;
}

int RegisterTemporary(const std::string& path)
{
    InstallSignalCleanup();
    return TakeSlot(registeredPaths, std::string_view(path));
}

void UnregisterTemporary(int slot)
{
    ReleaseSlot(registeredPaths, slot);
}

StopSignalsDeferred::StopSignalsDeferred()
{
    InstallSignalCleanup();
    ++deferringStops;
}

StopSignalsDeferred::~StopSignalsDeferred()
{
    if (--deferringStops == 0) {
        if (const int signalNumber = deferredStop.exchange(0))
            RemoveRegisteredAndStop(signalNumber);
    }
}

} // namespace tbdm
