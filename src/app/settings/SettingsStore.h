#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tbdm::app {

// The program's own per-user settings: names and values of printable ASCII, kept where the
// system keeps a user's settings for a program (Linux: "tbdatamerge/settings.ini" in the
// configuration folder; Windows: HKEY_CURRENT_USER\Software\TB Data Merge), never beside
// Tabrix's, so that removing ours touches nothing of Tabrix's.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual std::optional<std::string> Read(std::string_view name) = 0;
    // False when the system refused to keep it.
    virtual bool Write(std::string_view name, std::string_view value) = 0;
    virtual bool Erase(std::string_view name) = 0;
};

// The store of the user who runs the program.
std::unique_ptr<SettingsStore> OpenUserSettings();

} // namespace tbdm::app
