/*
 * Redirects, for one object's lifetime, the place where the program records its text directory. On
 * Windows, ThisProcess creates a randomly named key and overrides HKEY_CURRENT_USER with it, while
 * ChildProcesses saves and removes the user's real value and restores it on destruction. Elsewhere
 * XDG_CONFIG_HOME names a temporary folder. TextDirectory reads back what was recorded, and
 * BreakRecording makes the next recording fail.
 */
#include "UserSettings.h"

#include "core/io/Utf8Path.h"

#include <filesystem>
#include <optional>
#include <random>

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdlib>
#endif

namespace tbdm::test {

#ifdef _WIN32

namespace {

constexpr const wchar_t* kSubKey = L"TABRIX\\Import\\TB2016";
constexpr const wchar_t* kValue = L"TextDirectory";

std::optional<std::wstring> ReadValue(HKEY root)
{
    wchar_t value[1024] = {};
    // The size is given in bytes, not characters; a longer value makes RegGetValueW fail, so it
    // reads as absent.
    DWORD size = sizeof value;
    if (RegGetValueW(root, kSubKey, kValue, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(value);
}

} // namespace

struct ScopedUserSettings::Place {
    SettingsReach reach;
    std::wstring name;
    HKEY key = HKEY_CURRENT_USER;
    std::optional<std::wstring> saved;
};

ScopedUserSettings::ScopedUserSettings(SettingsReach reach)
    : m_place(std::make_unique<Place>())
{
    m_place->reach = reach;
    if (reach == SettingsReach::ChildProcesses) {
        // The value is saved before being deleted; if it was absent, saved stays empty and the
        // destructor deletes rather than restores.
        m_place->saved = ReadValue(HKEY_CURRENT_USER);
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kSubKey, kValue);
        return;
    }
    // The random suffix keeps concurrent test runs out of each other's keys.
    m_place->name = L"Software\\tbdm-test-" + std::to_wstring(std::random_device()());
    RegCreateKeyExW(HKEY_CURRENT_USER, m_place->name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
        &m_place->key, nullptr);
    // From here on, this process's accesses to HKEY_CURRENT_USER land in the new key, which
    // TextDirectory reads directly.
    RegOverridePredefKey(HKEY_CURRENT_USER, m_place->key);
}

ScopedUserSettings::~ScopedUserSettings()
{
    if (m_place->reach == SettingsReach::ChildProcesses) {
        if (m_place->saved) {
            const std::wstring& value = *m_place->saved;
            // The size counts bytes including the terminating null: a 4-character value gives (4 +
            // 1) * 2 = 10.
            RegSetKeyValueW(HKEY_CURRENT_USER, kSubKey, kValue, REG_SZ, value.c_str(),
                static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        } else {
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kSubKey, kValue);
        }
        return;
    }
    // The override is lifted first, so the name is deleted from the real hive where it was
    // created.
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegCloseKey(m_place->key);
    RegDeleteTreeW(HKEY_CURRENT_USER, m_place->name.c_str());
}

std::string ScopedUserSettings::TextDirectory() const
{
    // For ChildProcesses, key is still HKEY_CURRENT_USER, so this reads the real value the
    // children recorded.
    const auto value = ReadValue(m_place->key);
    return value ? Utf8FromPath(std::filesystem::path(*value)) : std::string();
}

// A volatile key may hold only volatile keys, and the program's are not.
void ScopedUserSettings::BreakRecording()
{
    HKEY tabrix = nullptr;
    RegCreateKeyExW(
        m_place->key, L"TABRIX", 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &tabrix, nullptr);
    RegCloseKey(tabrix);
}

#else

struct ScopedUserSettings::Place {
    TempDir config;
};

ScopedUserSettings::ScopedUserSettings(SettingsReach)
    : m_place(std::make_unique<Place>())
{
    setenv("XDG_CONFIG_HOME", m_place->config.Path().c_str(), 1);
}

ScopedUserSettings::~ScopedUserSettings()
{
    unsetenv("XDG_CONFIG_HOME");
}

std::string ScopedUserSettings::TextDirectory() const
{
    const std::string ini = ReadFileBytes(m_place->config.File("TABRIX.ini"));
    const std::string_view start = "[Import\\TB2016]\nTextDirectory=";
    // For "[Import\TB2016]\nTextDirectory=/tmp/x\n" this returns "/tmp/x"; the find check lets the
    // only newline after the prefix be the final one.
    if (ini.starts_with(start) && ini.ends_with('\n') && ini.find('\n', start.size()) == ini.size() - 1)
        return ini.substr(start.size(), ini.size() - start.size() - 1);
    return ini;
}

// A file where the INI file's folder should be.
void ScopedUserSettings::BreakRecording()
{
    WriteFileBytes(m_place->config.File("blocker"), "");
    // XDG_CONFIG_HOME now names a regular file, so no folder can be created beneath it.
    setenv("XDG_CONFIG_HOME", m_place->config.File("blocker").c_str(), 1);
}

#endif

} // namespace tbdm::test
