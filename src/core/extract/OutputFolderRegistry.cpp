#include "core/extract/OutputFolderRegistry.h"

#include "core/extract/ExtractFile.h"
#include "core/io/SafeFileWriter.h"
#include "core/io/Utf8Path.h"
#include "core/messages/UserError.h"
#include "core/text/TextHelpers.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>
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

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// One line of the file with its ending ("\r\n", "\n", "\r", or none for a last line without one).
struct IniLine {
    std::string_view text;
    std::string_view ending;
};

std::vector<IniLine> SplitIniLines(std::string_view text)
{
    std::vector<IniLine> lines;
    while (!text.empty()) {
        const auto end = text.find_first_of("\r\n");
        const std::string_view line = text.substr(0, end);
        std::size_t endingSize = 0;
        if (end != std::string_view::npos)
            endingSize = text.substr(end, 2) == "\r\n" ? 2 : 1;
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
    // A byte order mark stays where it is and takes no part in the matching.
    const std::string_view mark = iniText.starts_with(kByteOrderMark) ? kByteOrderMark : std::string_view();
    const std::vector<IniLine> lines = SplitIniLines(iniText.substr(mark.size()));
    // Lines we add end as the file's first line does.
    const std::string_view lineEnd = lines.empty() || lines[0].ending.empty() ? "\n" : lines[0].ending;

    std::size_t section = 0;
    while (section < lines.size() && !EqualsIgnoreAsciiCase(TrimBlanks(lines[section].text), kSection))
        ++section;
    std::string result(mark);
    result.reserve(iniText.size() + keyLine.size() + kSection.size() + 6);
    if (section == lines.size()) {
        for (const IniLine& line : lines)
            result.append(line.text).append(line.ending);
        if (!lines.empty() && lines.back().ending.empty())
            result.append(lineEnd);
        return result.append(kSection).append(lineEnd).append(keyLine).append(lineEnd);
    }

    std::size_t lastNonBlank = section;
    std::size_t i = section + 1;
    for (; i < lines.size() && !IsSectionHeader(lines[i].text); ++i) {
        if (IsKeyLine(lines[i].text))
            break;
        if (!TrimBlanks(lines[i].text).empty())
            lastNonBlank = i;
    }

    const bool replace = i < lines.size() && IsKeyLine(lines[i].text);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (replace && n == i) {
            result.append(keyLine).append(lines[n].ending.empty() ? lineEnd : lines[n].ending);
            continue;
        }
        result.append(lines[n].text).append(lines[n].ending);
        if (!replace && n == lastNonBlank) {
            if (lines[n].ending.empty())
                result.append(lineEnd);
            // A lone CR before an empty line's LF would join the two into one line break; the
            // line before never ends that way, so the key takes its ending then.
            const bool wouldJoin = lineEnd == "\r" && n + 1 < lines.size() && lines[n + 1].text.empty()
                && lines[n + 1].ending.starts_with('\n');
            result.append(keyLine).append(wouldJoin ? lines[n].ending : lineEnd);
        }
    }
    return result;
}

namespace {

// Held while the INI file is read, changed and written back, so that two programs updating it
// at once lose nothing. The INI file itself is replaced by a rename, so a lock on it would not
// outlast the replace; the lock file beside it stays. Without a lock file (a folder closed to
// new files) the update goes ahead unlocked.
class IniLock {
public:
    explicit IniLock([[maybe_unused]] const std::string& iniPath)
    {
#ifndef _WIN32
        m_fd = open((iniPath + ".lock").c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
        while (m_fd >= 0 && flock(m_fd, LOCK_EX) != 0 && errno == EINTR) { }
#endif
    }
    ~IniLock()
    {
#ifndef _WIN32
        if (m_fd >= 0)
            close(m_fd);
#endif
    }
    IniLock(const IniLock&) = delete;
    IniLock& operator=(const IniLock&) = delete;

private:
    [[maybe_unused]] int m_fd = -1;
};

// The file's bytes, or nothing when there is no file yet. Read as an extract is: opened once,
// without waiting, and only when it is a regular file.
std::string ReadIniText(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::exists(PathFromUtf8(path), error)) {
        if (error)
            throw UserError(std::string(kSetDataFailed));
        return {};
    }
    std::string text;
    try {
        const ExtractFile file(path);
        char block[1 << 16];
        while (const std::size_t got = std::fread(block, 1, sizeof block, file.Handle()))
            text.append(block, got);
        if (std::ferror(file.Handle()))
            throw UserError(std::string(kSetDataFailed));
    } catch (const UserError&) {
        throw UserError(std::string(kSetDataFailed));
    }
    return text;
}

} // namespace

IniFileRegistry::IniFileRegistry(std::string iniPath, std::function<void()> betweenReadAndWrite)
    : m_iniPath(std::move(iniPath))
    , m_betweenReadAndWrite(std::move(betweenReadAndWrite))
{
}

void IniFileRegistry::SetTextDirectory(const std::string& folder)
{
    namespace fs = std::filesystem;
    // A line break would end the value and start lines of its own.
    if (folder.find_first_of("\r\n") != std::string::npos)
        throw UserError(std::string(kSetDataFailed));
    const fs::path path = PathFromUtf8(m_iniPath);
    std::error_code error;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), error);
        if (error || !fs::is_directory(path.parent_path()))
            throw UserError(std::string(kCreateKeyFailed));
    }
    const IniLock lock(m_iniPath);
    const std::string text = ReadIniText(m_iniPath);
    if (m_betweenReadAndWrite)
        m_betweenReadAndWrite();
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
    if (configHome && *configHome)
        return (fs::path(configHome) / "TABRIX.ini").string();
    const char* home = std::getenv("HOME");
    fs::path folder = home && *home ? home : "";
#ifndef _WIN32
    // Without HOME, the account's own home folder, never the current folder.
    if (folder.empty()) {
        if (const passwd* account = getpwuid(getuid()))
            folder = account->pw_dir;
    }
#endif
    return (folder / ".config" / "TABRIX.ini").string();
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
