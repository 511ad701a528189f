#include "io/SafeFileWriter.h"

#include "io/SystemErrors.h"
#include "io/Utf8Path.h"
#include "texts/UserError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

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

std::string FileNameOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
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

SafeFileWriter::SafeFileWriter(std::string path)
    : m_path(std::move(path))
    , m_target(ResolveLinks(m_path))
{
    struct stat info { };
    if (stat(m_target.c_str(), &info) == 0) {
        // Probing with a plain open keeps us exactly as strict as replacing in place:
        // a read-only file or a folder fails here with the system's own reason.
        const int probe = open(m_target.c_str(), O_WRONLY | O_CLOEXEC);
        if (probe < 0)
            Fail(errno);
        close(probe);
        m_targetExisted = true;
        m_targetMode = info.st_mode & 07777;
        m_targetOwner = info.st_uid;
        m_targetGroup = info.st_gid;
    } else if (errno != ENOENT) {
        Fail(errno);
    }
    std::string pattern = FolderOf(m_target) + "/." + FileNameOf(m_target) + ".XXXXXX";
    m_fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (m_fd < 0)
        Fail(errno);
    m_temporary = std::move(pattern);
    m_buffer.reserve(kBlockSize);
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

void SafeFileWriter::Commit()
{
    Flush();
    const mode_t mode = m_targetExisted ? static_cast<mode_t>(m_targetMode) : (0666 & ~CurrentUmask());
    if (fchmod(m_fd, mode) != 0)
        Fail(errno);
    if (m_targetExisted) {
        // Only root may hand the file back to its owner; anyone else already is the owner.
        [[maybe_unused]] const int ignored
            = fchown(m_fd, static_cast<uid_t>(m_targetOwner), static_cast<gid_t>(m_targetGroup));
    }
    if (fsync(m_fd) != 0)
        Fail(errno);
    const int fd = m_fd;
    m_fd = -1;
    if (close(fd) != 0)
        Fail(errno);
    if (rename(m_temporary.c_str(), m_target.c_str()) != 0)
        Fail(errno);
    m_temporary.clear();
}

void SafeFileWriter::Fail(int systemError)
{
    Discard();
    throw UserError(CannotCreateFileMessage(m_path, SystemErrorText(systemError)));
}

void SafeFileWriter::Discard() noexcept
{
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.empty()) {
        unlink(m_temporary.c_str());
        m_temporary.clear();
    }
}

#else // _WIN32

namespace {

std::wstring Widen(const std::string& utf8)
{
    return PathFromUtf8(utf8).wstring();
}

} // namespace

SafeFileWriter::SafeFileWriter(std::string path)
    : m_path(std::move(path))
    , m_target(m_path)
{
    const std::wstring target = Widen(m_target);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        HANDLE probe = CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (probe == INVALID_HANDLE_VALUE)
            Fail(static_cast<int>(GetLastError()));
        CloseHandle(probe);
        m_targetExisted = true;
    }
    for (int attempt = 0; attempt < 100 && !m_handle; ++attempt) {
        m_temporary = m_target + ".~" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(attempt);
        HANDLE handle = CreateFileW(Widen(m_temporary).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
            FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE)
            m_handle = handle;
        else if (GetLastError() != ERROR_FILE_EXISTS) {
            m_temporary.clear();
            Fail(static_cast<int>(GetLastError()));
        }
    }
    m_buffer.reserve(kBlockSize);
}

void SafeFileWriter::WriteAll(std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), std::size_t{1} << 30));
        DWORD written = 0;
        if (!WriteFile(m_handle, bytes.data(), chunk, &written, nullptr))
            Fail(static_cast<int>(GetLastError()));
        bytes.remove_prefix(written);
    }
}

void SafeFileWriter::Commit()
{
    Flush();
    if (!FlushFileBuffers(m_handle))
        Fail(static_cast<int>(GetLastError()));
    CloseHandle(m_handle);
    m_handle = nullptr;
    const std::wstring target = Widen(m_target);
    const std::wstring temporary = Widen(m_temporary);
    // ReplaceFile keeps the replaced file's attributes and security; a new file is moved.
    const BOOL replaced = m_targetExisted
        ? ReplaceFileW(
            target.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
        : MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
    if (!replaced)
        Fail(static_cast<int>(GetLastError()));
    m_temporary.clear();
}

void SafeFileWriter::Fail(int systemError)
{
    Discard();
    throw UserError(CannotCreateFileMessage(m_path, WindowsErrorText(static_cast<DWORD>(systemError))));
}

void SafeFileWriter::Discard() noexcept
{
    if (m_handle) {
        CloseHandle(m_handle);
        m_handle = nullptr;
    }
    if (!m_temporary.empty()) {
        DeleteFileW(Widen(m_temporary).c_str());
        m_temporary.clear();
    }
}

#endif

SafeFileWriter::~SafeFileWriter()
{
    Discard();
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
