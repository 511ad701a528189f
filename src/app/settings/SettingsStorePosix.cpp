/*
 * Keeps the settings as a text file of "name=value" lines under the XDG configuration folder.
 * Every Read rereads the whole file. Write and Erase rebuild it from its current lines: they drop
 * the named entry, append the new one if any, make the folder and write the result through
 * WriteFileSafely. No state but the path is held between calls.
 */
#include "app/settings/SettingsStore.h"

#include "core/io/SafeFileWriter.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace tbdm::app {
namespace {

namespace fs = std::filesystem;

// The XDG configuration folder: XDG_CONFIG_HOME when it is absolute, else ~/.config.
fs::path ConfigurationFolder()
{
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome && *configHome && fs::path(configHome).is_absolute())
        return configHome;
    const char* home = std::getenv("HOME");
    if (home && *home)
        return fs::path(home) / ".config";
    // With neither variable set, the account database gives the home folder. If even that fails,
    // the path is empty, and the settings path that follows is relative.
    const passwd* account = getpwuid(getuid());
    return account ? fs::path(account->pw_dir) / ".config" : fs::path();
}

// "name=value" lines; a line of another shape is kept as it is.
class IniSettings final : public SettingsStore {
public:
    explicit IniSettings(fs::path path)
        : m_path(std::move(path))
    {
    }

    std::optional<std::string> Read(std::string_view name) override
    {
        for (const std::string& line : Lines()) {
            if (IsEntryOf(line, name))
                return line.substr(name.size() + 1);
        }
        return std::nullopt;
    }

    bool Write(std::string_view name, std::string_view value) override
    {
        return Replace(name, std::string(name) + "=" + std::string(value));
    }

    bool Erase(std::string_view name) override
    {
        return Replace(name, std::nullopt);
    }

private:
    static bool IsEntryOf(std::string_view line, std::string_view name)
    {
        // The name must be followed directly by "=", so "font" does not match a line "fontSize=9".
        return line.size() > name.size() && line.starts_with(name) && line[name.size()] == '=';
    }

    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        std::ifstream file(m_path, std::ios::binary);
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }

    bool Replace(std::string_view name, const std::optional<std::string>& entry)
    {
        std::string bytes;
        for (const std::string& line : Lines()) {
            if (!IsEntryOf(line, name))
                bytes.append(line).push_back('\n');
        }
        // The entry goes last, so a rewritten value moves to the end of the file. Erase passes
        // none.
        if (entry)
            bytes.append(*entry).push_back('\n');
        std::error_code error;
        // A failure here is not reported by itself; the result comes from the write below.
        fs::create_directories(m_path.parent_path(), error);
        try {
            WriteFileSafely(m_path.string(), bytes);
        } catch (const std::exception&) {
            return false;
        }
        return true;
    }

    fs::path m_path;
};

} // namespace

std::unique_ptr<SettingsStore> OpenUserSettings()
{
    return std::make_unique<IniSettings>(ConfigurationFolder() / "tbdatamerge" / "settings.ini");
}

} // namespace tbdm::app
