#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tbdm {

// Where Tabrix looks for the folder of the latest output: the per-user registry on Windows,
// an INI file elsewhere. Failures throw UserError "Failed to create key Import\TB2016" or
// "Failed to set data for 'TextDirectory'".
class OutputFolderRegistry {
public:
    virtual ~OutputFolderRegistry() = default;
    virtual void SetTextDirectory(const std::string& folder) = 0;
};

// Section [Import\TB2016], key TextDirectory, in an INI file; the rest of the file is kept.
class IniFileRegistry final : public OutputFolderRegistry {
public:
    explicit IniFileRegistry(std::string iniPath);
    void SetTextDirectory(const std::string& folder) override;

private:
    std::string m_iniPath;
};

// The INI text with TextDirectory set to folder; every other byte stays as it was.
std::string WithTextDirectory(std::string_view iniText, std::string_view folder);

// ${XDG_CONFIG_HOME:-$HOME/.config}/TABRIX.ini
std::string DefaultIniPath();

// The registry of this computer's user.
std::unique_ptr<OutputFolderRegistry> MakeUserRegistry();

#ifdef _WIN32
// The same under another root key (an HKEY), such as a test's own.
std::unique_ptr<OutputFolderRegistry> MakeRegistryUnder(void* userRoot);
#endif

} // namespace tbdm
