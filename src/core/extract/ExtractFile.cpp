#include "core/extract/ExtractFile.h"

#include "core/extract/ExtractMessages.h"
#include "core/io/SafeFileWriter.h"
#include "core/io/SystemErrors.h"
#include "core/io/Utf8Path.h"
#include "core/messages/UserError.h"

#include <cerrno>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tbdm {
namespace {

[[noreturn]] void FailToOpen(const std::string& path, std::string_view reason)
{
    throw UserError(CannotOpenFileMessage(path, reason));
}

} // namespace

#ifndef _WIN32

ExtractFile::ExtractFile(const std::string& path)
    : m_path(path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        FailToOpen(path, SystemErrorText(errno));
    struct stat info { };
    std::string reason;
    const int flags = fcntl(fd, F_GETFL);
    if (fstat(fd, &info) != 0 || flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        reason = SystemErrorText(errno);
    else if (!S_ISREG(info.st_mode))
        reason = S_ISDIR(info.st_mode) ? SystemErrorText(EISDIR) : std::string(kNotRegularFileText);
    else if (!(m_file = fdopen(fd, "rb")))
        reason = SystemErrorText(errno);
    if (!m_file) {
        close(fd);
        FailToOpen(path, reason);
    }
    m_size = static_cast<std::uint64_t>(info.st_size);
    m_device = static_cast<std::uint64_t>(info.st_dev);
    m_inode = static_cast<std::uint64_t>(info.st_ino);
    m_changeSeconds = info.st_ctim.tv_sec;
    m_changeNanoseconds = info.st_ctim.tv_nsec;
}

void ExtractFile::CheckUnchanged() const
{
    struct stat opened { };
    struct stat named { };
    const bool same = fstat(fileno(m_file), &opened) == 0 && stat(m_path.c_str(), &named) == 0
        && static_cast<std::uint64_t>(opened.st_size) == m_size && opened.st_ctim.tv_sec == m_changeSeconds
        && opened.st_ctim.tv_nsec == m_changeNanoseconds
        && static_cast<std::uint64_t>(named.st_dev) == m_device
        && static_cast<std::uint64_t>(named.st_ino) == m_inode;
    if (!same)
        FailToOpen(m_path, kChangedWhileReadText);
}

#else // _WIN32

// Read sharing only: while the extract is open, a writer gets its own open error. Opened by
// the wide call, so that any file name can be read; a failure gives the system's own text.
ExtractFile::ExtractFile(const std::string& path)
    : m_path(path)
{
    const std::wstring file = PathFromUtf8(path).wstring();
    // A folder is named as elsewhere; Windows would only deny access to it.
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        FailToOpen(path, SystemErrorText(EISDIR));
    HANDLE handle = CreateFileW(
        file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        FailToOpen(path, WindowsErrorText(GetLastError()));
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info)
        || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        CloseHandle(handle);
        FailToOpen(path, kNotRegularFileText);
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        FailToOpen(path, SystemErrorText(errno));
    }
    m_file = _fdopen(fd, "rb");
    if (!m_file) {
        const int error = errno;
        _close(fd);
        FailToOpen(path, SystemErrorText(error));
    }
    m_size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
}

void ExtractFile::CheckUnchanged() const { }

#endif

ExtractFile::~ExtractFile()
{
    if (m_file)
        std::fclose(m_file);
}

} // namespace tbdm
