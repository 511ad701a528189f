/*
 * Provides the Windows side. The INI lock and the home-folder lookup do nothing here. The registry
 * writes the folder as a REG_SZ value under TABRIX\Import\TB2016 beneath a root key:
 * HKEY_CURRENT_USER for the user, or any root passed to MakeRegistryUnder.
 */
#include "core/extract/OutputFolderRegistryWindows.h"
#include "core/extract/OutputFolderPlatform.h"
#include "core/extract/OutputFolderRegistry.h"
#include "core/messages/UserError.h"
#include "core/platform/WideText.h"

#include <windows.h>

namespace tbdm {

IniFileLock::IniFileLock(const std::string&, const LockWaitTimes&) { }

IniFileLock::~IniFileLock() = default;

std::string AccountHomeFolder()
{
    return {};
}

namespace {

// The value holds the folder as the system names it, in UTF-16.
class WindowsRegistry final : public OutputFolderRegistry {
public:
    explicit WindowsRegistry(HKEY userRoot)
        : m_userRoot(userRoot)
    {
    }

    void SetTextDirectory(const std::string& folder) override
    {
        HKEY root = nullptr;
        if (RegCreateKeyExW(m_userRoot, L"TABRIX", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &root, nullptr)
            != ERROR_SUCCESS)
            throw UserError(std::string(kCreateKeyFailed));
        HKEY key = nullptr;
        const LSTATUS created
            = RegCreateKeyExW(root, L"Import\\TB2016", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
        // The parent key is closed whether or not the subkey was made, so no handle stays open
        // when creation fails.
        RegCloseKey(root);
        if (created != ERROR_SUCCESS)
            throw UserError(std::string(kCreateKeyFailed));
        const std::wstring value = WideFromUtf8(folder);
        // The size is given in bytes and counts the terminating wide NUL; for example, a folder of
        // 3 UTF-16 units gives (3 + 1) * 2 = 8 bytes.
        const LSTATUS set
            = RegSetValueExW(key, L"TextDirectory", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
        if (set != ERROR_SUCCESS)
            throw UserError(std::string(kSetDataFailed));
    }

private:
    HKEY m_userRoot;
};

} // namespace

std::unique_ptr<OutputFolderRegistry> MakeRegistryUnder(void* userRoot)
{
    return std::make_unique<WindowsRegistry>(static_cast<HKEY>(userRoot));
}

std::unique_ptr<OutputFolderRegistry> MakeUserRegistry()
{
    return MakeRegistryUnder(HKEY_CURRENT_USER);
}

} // namespace tbdm
