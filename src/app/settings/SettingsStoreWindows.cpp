/*
 * Keeps the settings as REG_SZ values of one key under HKEY_CURRENT_USER. Names and values go
 * through WideFromUtf8 on the way in, and Read turns the wide characters back into bytes, so only
 * ASCII comes back unchanged. Each call opens the key on its own and holds no handle afterwards.
 */
#include "app/settings/SettingsStore.h"

#include "core/platform/WideText.h"

#include <vector>

#include <windows.h>

namespace tbdm::app {
namespace {

constexpr const wchar_t* kProgramKey = L"Software\\TB Data Merge";

// String values of the program's key under HKEY_CURRENT_USER; the key is made on the first write.
class RegistrySettings final : public SettingsStore {
public:
    std::optional<std::string> Read(std::string_view name) override
    {
        const std::wstring valueName = WideFromUtf8(name);
        DWORD size = 0;
        // The first call only asks for the size in bytes, terminator included. The buffer then
        // gets one spare character, so it always ends in a null.
        if (RegGetValueW(
                HKEY_CURRENT_USER, kProgramKey, valueName.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &size)
            != ERROR_SUCCESS)
            return std::nullopt;
        std::vector<wchar_t> value(size / sizeof(wchar_t) + 1);
        if (RegGetValueW(HKEY_CURRENT_USER, kProgramKey, valueName.c_str(), RRF_RT_REG_SZ, nullptr,
                value.data(), &size)
            != ERROR_SUCCESS)
            return std::nullopt;
        // The values are ASCII, as Write keeps them.
        std::string text;
        for (const wchar_t* c = value.data(); *c != L'\0'; ++c)
            text.push_back(*c < 0x80 ? static_cast<char>(*c) : '?');
        return text;
    }

    bool Write(std::string_view name, std::string_view value) override
    {
        HKEY key = nullptr;
        if (RegCreateKeyExW(
                HKEY_CURRENT_USER, kProgramKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr)
            != ERROR_SUCCESS)
            return false;
        const std::wstring wide = WideFromUtf8(value);
        const LSTATUS set = RegSetValueExW(key, WideFromUtf8(name).c_str(), 0, REG_SZ,
            reinterpret_cast<const BYTE*>(wide.c_str()),
            static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
        return set == ERROR_SUCCESS;
    }

    bool Erase(std::string_view name) override
    {
        const LSTATUS erased = RegDeleteKeyValueW(HKEY_CURRENT_USER, kProgramKey, WideFromUtf8(name).c_str());
        // A value that is not there counts as erased, so Erase can be repeated.
        return erased == ERROR_SUCCESS || erased == ERROR_FILE_NOT_FOUND;
    }
};

} // namespace

std::unique_ptr<SettingsStore> OpenUserSettings()
{
    return std::make_unique<RegistrySettings>();
}

} // namespace tbdm::app
