#pragma once

#include <string>
#include <string_view>

namespace tbdm {

// The failures the registry reports, as Tabrix words them.
inline constexpr std::string_view kCreateKeyFailed = "Failed to create key Import\\TB2016";
inline constexpr std::string_view kSetDataFailed = "Failed to set data for 'TextDirectory'";

// Held while the INI file is read, changed and written back, so that two programs updating it
// at once lose nothing. The INI file itself is replaced by a rename, so a lock on it would not
// outlast the replace; the lock file "<iniPath>.lock" beside it stays. Without a lock file (a
// folder closed to new files) the update goes ahead unlocked; on Windows, whose programs keep
// the folder in the registry, nothing is locked.
class IniFileLock {
public:
    explicit IniFileLock(const std::string& iniPath);
    ~IniFileLock();
    IniFileLock(const IniFileLock&) = delete;
    IniFileLock& operator=(const IniFileLock&) = delete;

private:
    int m_fd = -1;
};

// The home folder the system's account records give this user; empty where there are none.
std::string AccountHomeFolder();

} // namespace tbdm
