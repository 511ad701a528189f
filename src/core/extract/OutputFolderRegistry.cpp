#include "core/extract/OutputFolderRegistry.h"

#include "core/extract/ExtractFile.h"
#include "core/extract/OutputFolderPlatform.h"
#include "core/io/SafeFileWriter.h"
#include "core/io/Utf8Path.h"
#include "core/messages/UserError.h"
#include "core/text/TextHelpers.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace tbdm {
namespace {

constexpr std::string_view kSection = "[Import\\TB2016]";
constexpr std::string_view kKey = "TextDirectory";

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

IniFileRegistry::IniFileRegistry(std::string iniPath, IniFileWrite write)
    : m_iniPath(std::move(iniPath))
    , m_write(std::move(write))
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
    const IniFileLock lock(m_iniPath);
    const std::string text = ReadIniText(m_iniPath);
    try {
        m_write(m_iniPath, WithTextDirectory(text, folder));
    } catch (const UserError&) {
        throw UserError(std::string(kSetDataFailed));
    }
}

Text LockHeldMessage(std::string_view lockPath)
{
    Text message(kSetDataFailed);
    message.Append(". ").Append(kLockHeldText).Append(" \"").AppendPath(lockPath).Append("\"");
    return message;
}

Text WaitingForLockText(std::string_view lockPath)
{
    Text message("Waiting for another program that holds the lock \"");
    message.AppendPath(lockPath).Append("\"...");
    return message;
}

std::string DefaultIniPath()
{
    namespace fs = std::filesystem;
    // A relative folder is no configuration folder by the XDG rules: it is ignored.
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome && *configHome && fs::path(configHome).is_absolute())
        return (fs::path(configHome) / "TABRIX.ini").string();
    const char* home = std::getenv("HOME");
    fs::path folder = home && *home ? home : "";
    // Without HOME, the account's own home folder, never the current folder.
    if (folder.empty())
        folder = AccountHomeFolder();
    return (folder / ".config" / "TABRIX.ini").string();
}

} // namespace tbdm
