/*
 * Provides the POSIX side of the INI registry. An exclusive flock on the lock file beside the INI
 * file is held from construction to destruction. The account's home folder comes from the password
 * database, and the user's registry is an INI file at the default path.
 */
#include "core/extract/OutputFolderPlatform.h"
#include "core/extract/OutputFolderRegistry.h"
#include "core/messages/UserError.h"

#include <cerrno>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

namespace tbdm {

IniFileLock::IniFileLock(const std::string& iniPath, const LockWaitTimes& times)
    : m_fd(open(
        (iniPath + ".lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666))
{
    const auto tryLock = [this] {
        // Interrupted calls are retried. Only EWOULDBLOCK, meaning another program holds the lock,
        // keeps the wait going. Any other error, or a lock file that could not be opened, lets the
        // update go ahead unlocked.
        while (m_fd >= 0 && flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EINTR)
                return errno != EWOULDBLOCK;
        }
        return true;
    };
    const std::string lockPath = iniPath + ".lock";
    if (!WaitForLock(tryLock, WaitingForLockText(lockPath), times)) {
        close(m_fd);
        throw UserError(LockHeldMessage(lockPath));
    }
}

IniFileLock::~IniFileLock()
{
    if (m_fd >= 0)
        close(m_fd);
}

std::string AccountHomeFolder()
{
    const passwd* account = getpwuid(getuid());
    return account ? account->pw_dir : "";
}

std::unique_ptr<OutputFolderRegistry> MakeUserRegistry()
{
    return std::make_unique<IniFileRegistry>(DefaultIniPath());
}

} // namespace tbdm
