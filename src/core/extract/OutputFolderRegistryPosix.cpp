#include "core/extract/OutputFolderPlatform.h"
#include "core/extract/OutputFolderRegistry.h"

#include <cerrno>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

namespace tbdm {

IniFileLock::IniFileLock(const std::string& iniPath)
    : m_fd(open((iniPath + ".lock").c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666))
{
    while (m_fd >= 0 && flock(m_fd, LOCK_EX) != 0 && errno == EINTR) { }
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
