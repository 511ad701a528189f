#include "extract/OutputFolderRegistry.h"

#include "io/SafeFileWriter.h"
#include "io/Utf8Path.h"
#include "text/TextHelpers.h"
#include "texts/UserError.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tbdm {
namespace {

constexpr std::string_view kSection = "[Import\\TB2016]";
constexpr std::string_view kKey = "TextDirectory";
constexpr std::string_view kCreateKeyFailed = "Failed to create key Import\\TB2016";
constexpr std::string_view kSetDataFailed = "Failed to set data for 'TextDirectory'";

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// One line of the file with its ending ("\n", "\r\n" or none for a last line without one).
struct IniLine {
    std::string_view text;
    std::string_view ending;
};

std::vector<IniLine> SplitIniLines(std::string_view text)
{
    std::vector<IniLine> lines;
    while (!text.empty()) {
        const auto lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        std::size_t endingSize = lf == std::string_view::npos ? 0 : 1;
        if (endingSize && line.ends_with('\r')) {
            line.remove_suffix(1);
            endingSize = 2;
        }
        lines.push_back({line, text.substr(line.size(), endingSize)});
        text.remove_prefix(line.size() + endingSize);
    }
    return lines;
}

bool IsSectionHeader(std::string_view line)
{
    return TrimBlanks(line).starts_with('[');
}

bool IsKeyLine(std::string_view line)
{
    const auto equals = line.find('=');
    return equals != std::string_view::npos
        && EqualsIgnoreAsciiCase(TrimBlanks(line.substr(0, equals)), kKey);
}

} // namespace

std::string WithTextDirectory(std::string_view iniText, std::string_view folder)
{
    const std::string keyLine = std::string(kKey) + "=" + std::string(folder);
    const std::vector<IniLine> lines = SplitIniLines(iniText);

    std::size_t section = 0;
    while (section < lines.size() && !EqualsIgnoreAsciiCase(TrimBlanks(lines[section].text), kSection))
        ++section;
    if (section == lines.size()) {
        std::string result(iniText);
        if (!result.empty() && result.back() != '\n' && result.back() != '\r')
            result.push_back('\n');
        return result + std::string(kSection) + "\n" + keyLine + "\n";
    }

    std::size_t lastNonBlank = section;
    std::size_t i = section + 1;
    for (; i < lines.size() && !IsSectionHeader(lines[i].text); ++i) {
        if (IsKeyLine(lines[i].text))
            break;
        if (!TrimBlanks(lines[i].text).empty())
            lastNonBlank = i;
    }

    std::string result;
    result.reserve(iniText.size() + keyLine.size() + 2);
    const bool replace = i < lines.size() && IsKeyLine(lines[i].text);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (replace && n == i) {
            result.append(keyLine).append(lines[n].ending.empty() ? "\n" : lines[n].ending);
            continue;
        }
        result.append(lines[n].text).append(lines[n].ending);
        if (!replace && n == lastNonBlank) {
            if (lines[n].ending.empty())
                result.push_back('\n');
            result.append(keyLine).append("\n");
        }
    }
    return result;
}

IniFileRegistry::IniFileRegistry(std::string iniPath)
    : m_iniPath(std::move(iniPath))
{
}

void IniFileRegistry::SetTextDirectory(const std::string& folder)
{
    namespace fs = std::filesystem;
    const fs::path path = PathFromUtf8(m_iniPath);
    std::error_code error;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), error);
        if (error || !fs::is_directory(path.parent_path()))
            throw UserError(std::string(kCreateKeyFailed));
    }
    std::string text;
    if (fs::exists(path, error)) {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            throw UserError(std::string(kSetDataFailed));
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad())
            throw UserError(std::string(kSetDataFailed));
    }
    try {
        WriteFileSafely(m_iniPath, WithTextDirectory(text, folder));
    } catch (const UserError&) {
        throw UserError(std::string(kSetDataFailed));
    }
}

std::string DefaultIniPath()
{
    namespace fs = std::filesystem;
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    fs::path folder;
    if (configHome && *configHome) {
        folder = configHome;
    } else {
        const char* home = std::getenv("HOME");
        folder = fs::path(home ? home : ".") / ".config";
    }
    return Utf8FromPath(folder / "TABRIX.ini");
}

#ifdef _WIN32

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
        RegCloseKey(root);
        if (created != ERROR_SUCCESS)
            throw UserError(std::string(kCreateKeyFailed));
        const std::wstring value = PathFromUtf8(folder).wstring();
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

#else

std::unique_ptr<OutputFolderRegistry> MakeUserRegistry()
{
    return std::make_unique<IniFileRegistry>(DefaultIniPath());
}

#endif

} // namespace tbdm
