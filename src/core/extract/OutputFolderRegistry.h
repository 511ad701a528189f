#pragma once

#include "core/io/SafeFileWriter.h"

#include <functional>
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
// The update holds a lock on the file "<iniPath>.lock" beside it. A folder holding a line
// break, or an INI path that is no regular file, fails with the set-data error.
class IniFileRegistry final : public OutputFolderRegistry {
public:
    // How the new text replaces the file; it runs while the lock is held, after the file is read.
    using IniFileWrite = std::function<void(const std::string& iniPath, std::string_view text)>;

    explicit IniFileRegistry(std::string iniPath, IniFileWrite write = WriteFileSafely);
    void SetTextDirectory(const std::string& folder) override;

private:
    std::string m_iniPath;
    IniFileWrite m_write;
};

// The INI text with TextDirectory set to folder (which holds no CR or LF); every other byte
// stays as it was. Line ends may be CR LF, LF or CR; a line added ends as the first line does
// (LF in an empty file). A UTF-8 byte order mark before the first line is kept and ignored.
std::string WithTextDirectory(std::string_view iniText, std::string_view folder);

// ${XDG_CONFIG_HOME:-$HOME/.config}/TABRIX.ini, where HOME defaults to the account's home
// folder and an XDG_CONFIG_HOME that is not absolute counts as unset.
std::string DefaultIniPath();

// The registry of this computer's user.
std::unique_ptr<OutputFolderRegistry> MakeUserRegistry();

} // namespace tbdm
