#include "core/io/FileReplacement.h"
#include "core/io/TemporaryFiles.h"
#include "core/io/TemporaryFilesPosix.h"
#include "core/messages/UserError.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace tbdm {
namespace {

constexpr std::uint64_t kWriteBackStep = std::uint64_t{8} << 20;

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

// Whether the file system of fd has room for more bytes, as this user may use it.
bool EnoughFreeSpace(int fd, std::uint64_t more)
{
    struct statvfs space { };
    if (fstatvfs(fd, &space) != 0)
        return true;
    if (space.f_frsize == 0)
        return true;
    const std::uint64_t blocks = geteuid() == 0 ? space.f_bfree : space.f_bavail;
    return blocks >= (more + space.f_frsize - 1) / space.f_frsize;
}

// Writes beside the target and renames over it, or stages elsewhere and copies in place.
class PosixReplacement final : public FileReplacement {
public:
    explicit PosixReplacement(const std::string& path);
    ~PosixReplacement() override
    {
        Discard();
    }

    void WriteAll(std::string_view bytes) override;

private:
    void OpenExistingTarget();
    void CreateTemporary();
    void Stage();
    void CommitByRename() override;
    bool TryLockTarget() override;
    int MeasureInPlace(std::uint64_t& targetSize, std::uint64_t& stagedSize) override;
    int ReserveTarget(std::uint64_t oldSize, std::uint64_t newSize) override;
    int CopyStagedToTarget() override;
    int SetTargetLength(std::uint64_t size) override;
    int FlushTarget() override;
    int CloseInPlace() override;
    [[noreturn]] void FailWithSystemError(int systemError) override;
    void Discard() noexcept override;

    int m_fd = -1;
    int m_targetFd = -1;
    unsigned m_targetMode = 0;
    long long m_targetGroup = -1;
    std::uint64_t m_written = 0;
    std::uint64_t m_writeBackStart = 0;
};

PosixReplacement::PosixReplacement(const std::string& path)
    : FileReplacement(path, ResolveLinks(path))
{
    struct stat info { };
    if (stat(m_target.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode))
            FailNotRegular(S_ISDIR(info.st_mode));
        OpenExistingTarget();
    } else if (errno != ENOENT) {
        FailWithSystemError(errno);
    }
    if (m_method == ReplaceMethod::InPlace)
        Stage();
    else
        CreateTemporary();
}

// Opened without waiting, so that a FIFO swapped in after the look above never holds us, and
// judged on the open file itself. Opening it for writing keeps us exactly as strict as a
// plain replace: a read-only file fails here with the system's own reason.
void PosixReplacement::OpenExistingTarget()
{
    struct stat info { };
    m_targetFd = open(m_target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_targetFd < 0) {
        const int error = errno;
        if (stat(m_target.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
            FailNotRegular(S_ISDIR(info.st_mode));
        FailWithSystemError(error);
    }
    if (fstat(m_targetFd, &info) != 0)
        FailWithSystemError(errno);
    if (!S_ISREG(info.st_mode))
        FailNotRegular(S_ISDIR(info.st_mode));
    m_targetExisted = true;
    m_targetMode = info.st_mode & 07777;
    m_targetGroup = info.st_gid;
    if (RenameWouldLose(info))
        m_method = ReplaceMethod::InPlace;
}

void PosixReplacement::CreateTemporary()
{
    TemporaryFile file = CreateTemporaryFile(FolderOf(m_target));
    if (file.fd < 0) {
        // A folder closed to new files still lets a writable file be replaced in place.
        if (m_targetExisted && (file.error == EACCES || file.error == EPERM)) {
            m_method = ReplaceMethod::InPlace;
            Stage();
            return;
        }
        FailWithSystemError(file.error);
    }
    m_fd = file.fd;
    KeepTemporary(std::move(file.path));
    if (m_targetFd >= 0) {
        close(m_targetFd);
        m_targetFd = -1;
    }
}

void PosixReplacement::Stage()
{
    const TemporaryFile file = CreateStagingFile();
    if (file.fd < 0)
        FailWithSystemError(file.error);
    m_fd = file.fd;
}

void PosixReplacement::WriteAll(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(m_fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            FailWithSystemError(errno);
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

void PosixReplacement::CommitByRename()
{
    if (m_targetExisted && fchown(m_fd, static_cast<uid_t>(-1), static_cast<gid_t>(m_targetGroup)) != 0)
        FailWithSystemError(errno);
    const mode_t mode = m_targetExisted ? static_cast<mode_t>(m_targetMode) : (0666 & ~CurrentUmask());
    if (fchmod(m_fd, mode) != 0 || fsync(m_fd) != 0)
        FailWithSystemError(errno);
    if (rename(m_temporary.c_str(), m_target.c_str()) != 0)
        FailWithSystemError(errno);
    ForgetTemporary();
    // Closed only now: the file's lock lasts until its temporary name is gone.
    close(m_fd);
    m_fd = -1;
}

// Another writer in place holds the file's own lock: no lock file can be made where rewriting
// in place is chosen. A system without such locks lets the rewrite go ahead unlocked.
bool PosixReplacement::TryLockTarget()
{
    while (flock(m_targetFd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR)
            return errno != EWOULDBLOCK;
    }
    return true;
}

int PosixReplacement::MeasureInPlace(std::uint64_t& targetSize, std::uint64_t& stagedSize)
{
    struct stat target { };
    struct stat staged { };
    if (fstat(m_targetFd, &target) != 0 || fstat(m_fd, &staged) != 0)
        return errno;
    targetSize = static_cast<std::uint64_t>(target.st_size);
    stagedSize = static_cast<std::uint64_t>(staged.st_size);
    return 0;
}

// Every block of the new size is allocated before the first byte changes (holes of the old
// file too). A file system that cannot allocate ahead is asked for its free space instead.
int PosixReplacement::ReserveTarget(std::uint64_t oldSize, std::uint64_t newSize)
{
    if (newSize == 0)
        return 0;
    int error = posix_fallocate(m_targetFd, 0, static_cast<off_t>(newSize));
    while (error == EINTR)
        error = posix_fallocate(m_targetFd, 0, static_cast<off_t>(newSize));
    if (error == EOPNOTSUPP || error == EINVAL || error == EBADF || error == ENOSYS)
        return EnoughFreeSpace(m_targetFd, newSize > oldSize ? newSize - oldSize : 0) ? 0 : ENOSPC;
    return error;
}

int PosixReplacement::CopyStagedToTarget()
{
    if (lseek(m_fd, 0, SEEK_SET) != 0)
        return errno;
    std::string block(kReplaceBlockSize, '\0');
    off_t offset = 0;
    while (true) {
        const ssize_t got = read(m_fd, block.data(), block.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got < 0 ? errno : 0;
        if (const int error = WriteAt(m_targetFd, {block.data(), static_cast<std::size_t>(got)}, offset))
            return error;
        offset += got;
    }
}

int PosixReplacement::SetTargetLength(std::uint64_t size)
{
    while (ftruncate(m_targetFd, static_cast<off_t>(size)) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

int PosixReplacement::FlushTarget()
{
    return fsync(m_targetFd) == 0 ? 0 : errno;
}

int PosixReplacement::CloseInPlace()
{
    const int target = m_targetFd;
    m_targetFd = -1;
    const int error = close(target) == 0 ? 0 : errno;
    close(m_fd);
    m_fd = -1;
    return error;
}

void PosixReplacement::FailWithSystemError(int systemError)
{
    FailWithText(SystemErrorText(systemError));
}

void PosixReplacement::Discard() noexcept
{
    if (!m_temporary.empty())
        unlink(m_temporary.c_str());
    ForgetTemporary();
    for (int* fd : {&m_fd, &m_targetFd}) {
        if (*fd >= 0) {
            close(*fd);
            *fd = -1;
        }
    }
}

} // namespace

std::unique_ptr<FileReplacement> StartFileReplacement(const std::string& path)
{
    return std::make_unique<PosixReplacement>(path);
}

} // namespace tbdm
