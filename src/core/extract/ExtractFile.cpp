#include "extract/ExtractFile.h"

#include "extract/ExtractMessages.h"
#include "io/SafeFileWriter.h"
#include "texts/UserError.h"

#include <cerrno>

#ifdef _WIN32
#include <io.h>
#include <share.h>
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

// Read sharing only: while the extract is open, a writer gets its own open error.
ExtractFile::ExtractFile(const std::string& path)
    : m_path(path)
{
    m_file = _fsopen(path.c_str(), "rb", _SH_DENYWR);
    if (!m_file)
        FailToOpen(path, SystemErrorText(errno));
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(m_file)));
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info)
        || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        std::fclose(m_file);
        FailToOpen(path, kNotRegularFileText);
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
