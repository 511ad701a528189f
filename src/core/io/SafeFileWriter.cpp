#include "core/io/SafeFileWriter.h"

#include "core/io/SystemErrors.h"
#include "core/io/TemporaryFiles.h"
#include "core/messages/UserError.h"
#include "core/platform/WideText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tbdm {
namespace {

constexpr std::size_t kBlockSize = 1 << 20;
[[maybe_unused]] constexpr std::uint64_t kWriteBackStep = std::uint64_t{8} << 20;

#ifndef _WIN32
// Follows a chain of symbolic links to the file that is really written; a dangling link
// names the file to be created.
std::string ResolveLinks(const std::string& path)
{
    namespace fs = std::filesystem;
    fs::path current = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(current, ec)))
            break;
        const fs::path target = fs::read_symlink(current, ec);
        if (ec)
            break;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return current.string();
}

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

mode_t CurrentUmask()
{
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}
#endif

} // namespace

std::string SystemErrorText(int errorNumber)
{
#ifdef _WIN32
    char text[256] = {};
    strerror_s(text, sizeof text, errorNumber);
    return text;
#else
    return std::strerror(errorNumber);
#endif
}

Text CannotCreateFileMessage(std::string_view path, std::string_view systemText)
{
    Text message("Cannot create file \"");
    message.AppendPath(path).Append("\". ").Append(systemText);
    return message;
}

#ifndef _WIN32

namespace {

bool InGroup(gid_t group)
{
    if (group == getegid())
        return true;
    const int count = getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = getgroups(count, groups.data());
    return got > 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

// A rename gives the file a new identity: other hard links keep the old bytes, and the new
// file belongs to whoever wrote it, in a group that user may not be able to give back.
bool RenameWouldLose(const struct stat& info)
{
    const uid_t me = geteuid();
    if (info.st_nlink > 1 || info.st_uid != me)
        return true;
    return me != 0 && !InGroup(info.st_gid);
}

// The system's error number, or 0 when every byte reached offset on.
int WriteAt(int fd, std::string_view bytes, off_t offset)
{
    while (!bytes.empty()) {
        const ssize_t written = pwrite(fd, bytes.data(), bytes.size(), offset);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
    return 0;
}

} // namespace

SafeFileWriter::SafeFileWriter(std::string path)
    : m_path(std::move(path))
    , m_target(ResolveLinks(m_path))
{
    m_buffer.reserve(kBlockSize);
    struct stat info { };
    if (stat(m_target.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode))
            FailNotRegular(S_ISDIR(info.st_mode));
        OpenExistingTarget();
    } else if (errno != ENOENT) {
        Fail(errno);
    }
    if (m_method == Method::InPlace)
        Stage();
    else
        CreateTemporary();
}

// Opened without waiting, so that a FIFO swapped in after the look above never holds us, and
// judged on the open file itself. Opening it for writing keeps us exactly as strict as a
// plain replace: a read-only file fails here with the system's own reason.
void SafeFileWriter::OpenExistingTarget()
{
    struct stat info { };
    m_targetFd = open(m_target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_targetFd < 0) {
        const int error = errno;
        if (stat(m_target.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
            FailNotRegular(S_ISDIR(info.st_mode));
        Fail(error);
    }
    if (fstat(m_targetFd, &info) != 0)
        Fail(errno);
    if (!S_ISREG(info.st_mode))
        FailNotRegular(S_ISDIR(info.st_mode));
    m_targetExisted = true;
    m_targetMode = info.st_mode & 07777;
    m_targetGroup = info.st_gid;
    if (RenameWouldLose(info))
        m_method = Method::InPlace;
}

void SafeFileWriter::CreateTemporary()
{
    TemporaryFile file = CreateTemporaryFile(FolderOf(m_target));
    if (file.fd < 0) {
        // A folder closed to new files still lets a writable file be replaced in place.
        if (m_targetExisted && (file.error == EACCES || file.error == EPERM)) {
            m_method = Method::InPlace;
            Stage();
            return;
        }
        Fail(file.error);
    }
    m_fd = file.fd;
    m_temporary = std::move(file.path);
    m_temporarySlot = RegisterTemporary(m_temporary);
    if (m_targetFd >= 0) {
        close(m_targetFd);
        m_targetFd = -1;
    }
}

void SafeFileWriter::Stage()
{
    const TemporaryFile file = CreateStagingFile();
    if (file.fd < 0)
        Fail(file.error);
    m_fd = file.fd;
}

void SafeFileWriter::WriteAll(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(m_fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            Fail(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        m_written += static_cast<std::uint64_t>(written);
    }
#ifdef __linux__
    // Start writing to disk behind us, so that the flush before the rename has little left
    // to wait for; the write-back overlaps the work that produces the next blocks.
    if (m_written - m_writeBackStart >= kWriteBackStep) {
        sync_file_range(m_fd, static_cast<off_t>(m_writeBackStart),
            static_cast<off_t>(m_written - m_writeBackStart), SYNC_FILE_RANGE_WRITE);
        m_writeBackStart = m_written;
    }
#endif
}

void SafeFileWriter::CommitByRename()
{
    if (m_targetExisted && fchown(m_fd, static_cast<uid_t>(-1), static_cast<gid_t>(m_targetGroup)) != 0)
        Fail(errno);
    const mode_t mode = m_targetExisted ? static_cast<mode_t>(m_targetMode) : (0666 & ~CurrentUmask());
    if (fchmod(m_fd, mode) != 0 || fsync(m_fd) != 0)
        Fail(errno);
    if (rename(m_temporary.c_str(), m_target.c_str()) != 0)
        Fail(errno);
    UnregisterTemporary(m_temporarySlot);
    m_temporarySlot = -1;
    m_temporary.clear();
    // Closed only now: the file's lock lasts until its temporary name is gone.
    close(m_fd);
    m_fd = -1;
}

// The staged bytes over the old ones, then the rest cut off: the file keeps its identity,
// links, owner and permissions, as with a plain replace.
void SafeFileWriter::CommitInPlace()
{
    if (lseek(m_fd, 0, SEEK_SET) != 0)
        Fail(errno);
    m_buffer.resize(kBlockSize);
    off_t offset = 0;
    while (true) {
        const ssize_t got = read(m_fd, m_buffer.data(), m_buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            Fail(errno);
        if (got == 0)
            break;
        if (const int error = WriteAt(m_targetFd, {m_buffer.data(), static_cast<std::size_t>(got)}, offset))
            Fail(error);
        offset += got;
    }
    m_buffer.clear();
    if (ftruncate(m_targetFd, offset) != 0 || fsync(m_targetFd) != 0)
        Fail(errno);
    const int target = m_targetFd;
    m_targetFd = -1;
    if (close(target) != 0)
        Fail(errno);
    close(m_fd);
    m_fd = -1;
}

void SafeFileWriter::Fail(int systemError)
{
    FailWithText(SystemErrorText(systemError));
}

void SafeFileWriter::Discard() noexcept
{
    if (!m_temporary.empty()) {
        unlink(m_temporary.c_str());
        m_temporary.clear();
    }
    UnregisterTemporary(m_temporarySlot);
    m_temporarySlot = -1;
    for (int* fd : {&m_fd, &m_targetFd}) {
        if (*fd >= 0) {
            close(*fd);
            *fd = -1;
        }
    }
}

#else // _WIN32

namespace {

// The folder part of a path, with its separator; empty for a bare name.
std::string FolderOf(const std::string& path)
{
    const auto separator = path.find_last_of("\\/:");
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

// The system's error number, or 0 when every byte was written.
DWORD WriteFully(HANDLE handle, std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), std::size_t{1} << 30));
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data(), chunk, &written, nullptr))
            return GetLastError();
        bytes.remove_prefix(written);
    }
    return 0;
}

} // namespace

SafeFileWriter::SafeFileWriter(std::string path)
    : m_path(std::move(path))
    , m_target(m_path)
{
    m_buffer.reserve(kBlockSize);
    const DWORD attributes = GetFileAttributesW(WideFromUtf8(m_target).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            FailNotRegular(true);
        OpenExistingTarget();
    }
    if (m_method == Method::InPlace)
        Stage();
    else
        CreateTemporary();
}

// Opened without sharing: a file in use by another program fails here, as a plain replace
// would, and so does one the user may not write. Judged on the open handle: a device or a
// pipe is no file to replace.
void SafeFileWriter::OpenExistingTarget()
{
    HANDLE target
        = CreateFileW(WideFromUtf8(m_target).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (target == INVALID_HANDLE_VALUE)
        Fail(static_cast<int>(GetLastError()));
    m_targetHandle = target;
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(target) != FILE_TYPE_DISK || !GetFileInformationByHandle(target, &info))
        FailNotRegular(false);
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        FailNotRegular(true);
    m_targetExisted = true;
    // A replace by rename would split the other hard links off.
    if (info.nNumberOfLinks > 1)
        m_method = Method::InPlace;
}

void SafeFileWriter::CreateTemporary()
{
    TemporaryFile file = CreateTemporaryFile(FolderOf(m_target));
    if (!file.handle) {
        // A folder closed to new files still lets a writable file be replaced in place.
        if (m_targetExisted && file.error == ERROR_ACCESS_DENIED) {
            m_method = Method::InPlace;
            Stage();
            return;
        }
        Fail(file.error);
    }
    m_handle = file.handle;
    m_temporary = std::move(file.path);
    m_temporarySlot = RegisterTemporary(m_temporary);
    if (m_targetHandle) {
        CloseHandle(m_targetHandle);
        m_targetHandle = nullptr;
    }
}

void SafeFileWriter::Stage()
{
    const TemporaryFile file = CreateStagingFile();
    if (!file.handle)
        Fail(file.error);
    m_handle = file.handle;
}

void SafeFileWriter::WriteAll(std::string_view bytes)
{
    if (const DWORD error = WriteFully(m_handle, bytes))
        Fail(static_cast<int>(error));
}

void SafeFileWriter::CommitByRename()
{
    if (!FlushFileBuffers(m_handle))
        Fail(static_cast<int>(GetLastError()));
    CloseHandle(m_handle);
    m_handle = nullptr;
    const std::wstring target = WideFromUtf8(m_target);
    const std::wstring temporary = WideFromUtf8(m_temporary);
    // ReplaceFile keeps the replaced file's attributes and security; a new file is moved.
    const BOOL replaced = m_targetExisted
        ? ReplaceFileW(
            target.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
        : MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
    if (!replaced)
        Fail(static_cast<int>(GetLastError()));
    UnregisterTemporary(m_temporarySlot);
    m_temporarySlot = -1;
    m_temporary.clear();
}

// The staged bytes over the old ones, then the rest cut off: the file keeps its identity and
// its links, as with a plain replace.
void SafeFileWriter::CommitInPlace()
{
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(m_handle, start, nullptr, FILE_BEGIN)
        || !SetFilePointerEx(m_targetHandle, start, nullptr, FILE_BEGIN))
        Fail(static_cast<int>(GetLastError()));
    m_buffer.resize(kBlockSize);
    DWORD got = 0;
    do {
        if (!ReadFile(m_handle, m_buffer.data(), static_cast<DWORD>(m_buffer.size()), &got, nullptr))
            Fail(static_cast<int>(GetLastError()));
        if (const DWORD error = WriteFully(m_targetHandle, {m_buffer.data(), got}))
            Fail(static_cast<int>(error));
    } while (got > 0);
    m_buffer.clear();
    if (!SetEndOfFile(m_targetHandle) || !FlushFileBuffers(m_targetHandle))
        Fail(static_cast<int>(GetLastError()));
    CloseHandle(m_targetHandle);
    m_targetHandle = nullptr;
    CloseHandle(m_handle);
    m_handle = nullptr;
}

void SafeFileWriter::Fail(int systemError)
{
    FailWithText(WindowsErrorText(static_cast<DWORD>(systemError)));
}

void SafeFileWriter::Discard() noexcept
{
    for (void** handle : {&m_handle, &m_targetHandle}) {
        if (*handle) {
            CloseHandle(*handle);
            *handle = nullptr;
        }
    }
    if (!m_temporary.empty()) {
        DeleteFileW(WideFromUtf8(m_temporary).c_str());
        m_temporary.clear();
    }
    UnregisterTemporary(m_temporarySlot);
    m_temporarySlot = -1;
}

#endif

SafeFileWriter::~SafeFileWriter()
{
    Discard();
}

void SafeFileWriter::Commit()
{
    Flush();
    if (m_method == Method::InPlace)
        CommitInPlace();
    else
        CommitByRename();
}

void SafeFileWriter::FailNotRegular(bool isFolder)
{
    FailWithText(isFolder ? SystemErrorText(EISDIR) : std::string(kNotRegularFileText));
}

void SafeFileWriter::FailWithText(std::string_view systemText)
{
    Discard();
    throw UserError(CannotCreateFileMessage(m_path, systemText));
}

void SafeFileWriter::Write(std::string_view bytes)
{
    if (m_buffer.size() + bytes.size() > kBlockSize)
        Flush();
    if (bytes.size() >= kBlockSize)
        WriteAll(bytes);
    else
        m_buffer.append(bytes);
}

void SafeFileWriter::Flush()
{
    WriteAll(m_buffer);
    m_buffer.clear();
}

void WriteFileSafely(const std::string& path, std::string_view bytes)
{
    SafeFileWriter writer(path);
    writer.Write(bytes);
    writer.Commit();
}

} // namespace tbdm
