#pragma once

#include "core/io/LockWait.h"
#include "core/messages/Text.h"

#include <string>
#include <string_view>

namespace tbdm {

// The failures the registry reports, as Tabrix words them.
inline constexpr std::string_view kCreateKeyFailed = "Failed to create key Import\\TB2016";
inline constexpr std::string_view kSetDataFailed = "Failed to set data for 'TextDirectory'";

// Held while the INI file is read, changed and written back, so that two programs updating it
// at once lose nothing. The INI file itself is replaced by a rename, so a lock on it would not
// outlast the replace; the lock file "<iniPath>.lock" beside it stays. Without a lock file (a
// folder closed to new files, or a link in its place, which is never followed) the update goes
// ahead unlocked; on Windows, whose programs keep the folder in the registry, nothing is
// locked. A lock that another program holds is waited for as times say, a person told after a
// second; then the set-data error says so (LockHeldMessage).
class IniFileLock {
public:
    explicit IniFileLock(const std::string& iniPath, const LockWaitTimes& times = {});
    ~IniFileLock();
    IniFileLock(const IniFileLock&) = delete;
    IniFileLock& operator=(const IniFileLock&) = delete;

private:
    int m_fd = -1;
};

// The reason for the set-data error when the lock stayed held, and what a person is told
// while the update waits for it.
inline constexpr std::string_view kLockHeldText = "Another program holds the lock";
Text LockHeldMessage(std::string_view lockPath);
Text WaitingForLockText(std::string_view lockPath);

// The home folder the system's account records give this user; empty where there are none.
std::string AccountHomeFolder();

} // namespace tbdm
