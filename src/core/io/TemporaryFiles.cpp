#include "core/io/TemporaryFiles.h"

#include "core/platform/WideText.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <random>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tbdm {
namespace {

constexpr std::string_view kPrefix = ".tbdm-";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kRandomLength = 8;
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kAttempts = 100;
constexpr std::size_t kSlots = 16;

bool IsLetterOrDigit(char c)
{
    return kAlphabet.find(c) != std::string_view::npos;
}

// Fresh from the system's source on every call, so that forked processes never repeat a name.
std::string RandomTemporaryName()
{
    std::random_device device;
    std::uint64_t bits = (std::uint64_t{device()} << 32) | device();
    std::string name(kPrefix);
    for (std::size_t i = 0; i < kRandomLength; ++i) {
        name.push_back(kAlphabet[bits % kAlphabet.size()]);
        bits /= kAlphabet.size();
    }
    name.append(kSuffix);
    return name;
}

// Puts a copy of path into a free slot; -1 when none is free.
template <typename Char>
int TakeSlot(std::array<std::atomic<Char*>, kSlots>& slots, std::basic_string_view<Char> path)
{
    Char* copy = new Char[path.size() + 1];
    std::copy(path.begin(), path.end(), copy);
    copy[path.size()] = Char{};
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        Char* expected = nullptr;
        if (slots[slot].compare_exchange_strong(expected, copy))
            return static_cast<int>(slot);
    }
    delete[] copy;
    return -1;
}

template <typename Char> void ReleaseSlot(std::array<std::atomic<Char*>, kSlots>& slots, int slot)
{
    if (slot >= 0)
        delete[] slots[static_cast<std::size_t>(slot)].exchange(nullptr);
}

} // namespace

bool IsTemporaryFileName(std::string_view name)
{
    if (name.size() != kPrefix.size() + kRandomLength + kSuffix.size() || !name.starts_with(kPrefix)
        || !name.ends_with(kSuffix))
        return false;
    const std::string_view middle = name.substr(kPrefix.size(), kRandomLength);
    return std::all_of(middle.begin(), middle.end(), IsLetterOrDigit);
}

#ifndef _WIN32

namespace {

// Paths of the registered temporary files, each a copy owned by its slot.
std::array<std::atomic<char*>, kSlots> registeredPaths{};

constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

void RemoveRegisteredAndStop(int signalNumber)
{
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
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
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

#else // _WIN32

namespace {

std::array<std::atomic<wchar_t*>, kSlots> registeredPaths{};

// Runs on its own thread when the console is interrupted or closed; the default handler then
// ends the program. A file still open is deleted as soon as the program's handles close.
BOOL WINAPI RemoveRegisteredOnConsoleEvent(DWORD)
{
    for (auto& slot : registeredPaths) {
        if (const wchar_t* path = slot.load())
            DeleteFileW(path);
    }
    return FALSE;
}

void InstallSignalCleanup()
{
    static const bool installed = SetConsoleCtrlHandler(RemoveRegisteredOnConsoleEvent, TRUE) != 0;
    static_cast<void>(installed);
}

// A name in folder, which may be empty (the current folder) or end with its separator.
std::string InFolder(const std::string& folder, std::string_view name)
{
    std::string path = folder;
    if (!path.empty() && path.find_last_of("\\/:") != path.size() - 1)
        path.push_back('\\');
    return path.append(name);
}

std::string Narrow(const wchar_t* name)
{
    std::string result;
    for (; *name; ++name)
        result.push_back(*name < 128 ? static_cast<char>(*name) : '?');
    return result;
}

// A file of the pattern goes only when no program holds it open: a run keeps its temporary
// file open until it is renamed, and an open without sharing fails while it does.
void RemoveAbandonedTemporaries(const std::string& folder)
{
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(WideFromUtf8(InFolder(folder, ".tbdm-*.tmp")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        if (!IsTemporaryFileName(Narrow(found.cFileName)))
            continue;
        const std::wstring path = WideFromUtf8(InFolder(folder, Narrow(found.cFileName)));
        HANDLE file = CreateFileW(path.c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
            FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

} // namespace

namespace {

struct NewFileMode {
    // Where, with its separator, or empty for the current folder.
    std::wstring folder;
    DWORD access = 0;
    DWORD share = 0;
    DWORD flags = 0;
};

// Tries fresh names until one is new; the file's path is its name alone.
TemporaryFile CreateWithFreshName(const NewFileMode& mode)
{
    TemporaryFile file;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string name = RandomTemporaryName();
        HANDLE handle = CreateFileW((mode.folder + WideFromUtf8(name)).c_str(), mode.access, mode.share,
            nullptr, CREATE_NEW, mode.flags, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            file.handle = handle;
            file.path = std::move(name);
            return file;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            file.error = static_cast<int>(error);
            return file;
        }
    }
    file.error = ERROR_FILE_EXISTS;
    return file;
}

} // namespace

TemporaryFile CreateTemporaryFile(const std::string& folder)
{
    RemoveAbandonedTemporaries(folder);
    TemporaryFile file = CreateWithFreshName({WideFromUtf8(InFolder(folder, "")),
        GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_DELETE, FILE_ATTRIBUTE_NORMAL});
    if (file.handle)
        file.path = InFolder(folder, file.path);
    return file;
}

TemporaryFile CreateStagingFile()
{
    wchar_t folder[MAX_PATH + 1] = {};
    if (GetTempPathW(MAX_PATH + 1, folder) == 0) {
        TemporaryFile file;
        file.error = static_cast<int>(GetLastError());
        return file;
    }
    TemporaryFile file = CreateWithFreshName(
        {folder, GENERIC_READ | GENERIC_WRITE, 0, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE});
    file.path.clear();
    return file;
}

int RegisterTemporary(const std::string& path)
{
    InstallSignalCleanup();
    const std::wstring wide = WideFromUtf8(path);
    return TakeSlot(registeredPaths, std::wstring_view(wide));
}

void UnregisterTemporary(int slot)
{
    ReleaseSlot(registeredPaths, slot);
}

#endif

} // namespace tbdm
