/*
 * Opens the extract on POSIX without waiting and accepts it only when fstat shows a regular file.
 * It then records size, device, inode and change time, which CheckUnchanged compares after the
 * pass.
 */
#include "core/extract/ExtractFile.h"

#include "core/io/SafeFileWriter.h"
#include "core/io/SystemErrors.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tbdm {

ExtractFile::ExtractFile(const std::string& path)
    : m_path(path)
{
    // O_NONBLOCK keeps a FIFO from waiting for a writer; the flag is cleared again before any
    // read.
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
    // m_file is still null on every failure path, so the descriptor is closed here; once fdopen
    // succeeds the stream owns it.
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
    // Size and change time come from the open descriptor to catch writes and truncation; device
    // and inode come from the path to catch a replacement.
    const bool same = fstat(fileno(m_file), &opened) == 0 && stat(m_path.c_str(), &named) == 0
        && static_cast<std::uint64_t>(opened.st_size) == m_size && opened.st_ctim.tv_sec == m_changeSeconds
        && opened.st_ctim.tv_nsec == m_changeNanoseconds
        && static_cast<std::uint64_t>(named.st_dev) == m_device
        && static_cast<std::uint64_t>(named.st_ino) == m_inode;
    if (!same)
        FailToOpen(m_path, kChangedWhileReadText);
}

} // namespace tbdm
