#pragma once

#include "support/TempDir.h"

#include <memory>
#include <string>

namespace tbdm::test {

// Who is to record into the test's place: the test's own process, or programs it starts.
enum class SettingsReach { ThisProcess, ChildProcesses };

// Where the program records the output folder, redirected for one test to a fresh place of
// its own: elsewhere XDG_CONFIG_HOME names a new folder; on Windows HKEY_CURRENT_USER is
// overridden by a new key for this process, while for child processes, which the override
// cannot reach, the user's real value is cleared and put back afterwards.
class ScopedUserSettings {
public:
    explicit ScopedUserSettings(SettingsReach reach = SettingsReach::ThisProcess);
    ~ScopedUserSettings();
    ScopedUserSettings(const ScopedUserSettings&) = delete;
    ScopedUserSettings& operator=(const ScopedUserSettings&) = delete;

    // The folder recorded for Tabrix; empty when none is. Anything else stored beside it
    // (an INI file not exactly as the program writes it) comes back whole, so it shows.
    std::string TextDirectory() const;
    // Makes the next recording of this process fail at its first step, "Failed to create key
    // Import\TB2016".
    void BreakRecording();

private:
    struct Place;
    std::unique_ptr<Place> m_place;
};

} // namespace tbdm::test
