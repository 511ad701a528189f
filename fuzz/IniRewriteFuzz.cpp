// Any INI text and any folder without a line break: after setting TextDirectory, a reader
// that takes the first [Import\TB2016] section and its first TextDirectory key finds exactly
// the folder; every line of the text is still there, in order, but the one key replaced; and
// setting it again, to the same or to another folder, is the same as setting that directly.
#include "core/extract/OutputFolderRegistry.h"
#include "core/text/TextHelpers.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kMark = "\xEF\xBB\xBF";

std::vector<std::string_view> Lines(std::string_view text)
{
    if (text.starts_with(kMark))
        text.remove_prefix(kMark.size());
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find_first_of("\r\n");
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + (text.substr(end, 2) == "\r\n" ? 2 : 1));
    }
    return lines;
}

std::string_view Blankless(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool IsKey(std::string_view line)
{
    const auto equals = line.find('=');
    return equals != std::string_view::npos
        && tbdm::EqualsIgnoreAsciiCase(Blankless(line.substr(0, equals)), "TextDirectory");
}

// The index of the line that holds the value a reader finds, if any.
std::optional<std::size_t> ValueLine(const std::vector<std::string_view>& lines)
{
    std::size_t i = 0;
    while (i < lines.size() && !tbdm::EqualsIgnoreAsciiCase(Blankless(lines[i]), "[Import\\TB2016]"))
        ++i;
    for (++i; i < lines.size() && !Blankless(lines[i]).starts_with('['); ++i) {
        if (IsKey(lines[i]))
            return i;
    }
    return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto split = input.find('\0');
    if (split == std::string_view::npos)
        return 0;
    const std::string_view folder = input.substr(0, split);
    const std::string_view text = input.substr(split + 1);
    if (folder.find_first_of("\r\n") != std::string_view::npos)
        return 0;

    const std::string result = tbdm::WithTextDirectory(text, folder);
    const std::vector<std::string_view> before = Lines(text);
    const std::vector<std::string_view> after = Lines(result);
    const std::optional<std::size_t> valueLine = ValueLine(after);
    if (!valueLine || after[*valueLine].substr(after[*valueLine].find('=') + 1) != folder)
        std::abort();

    // Every line of the text, but the one replaced, in order; at most a section and a key added.
    const std::optional<std::size_t> replaced = ValueLine(before);
    std::size_t at = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (replaced && i == *replaced)
            continue;
        while (at < after.size() && (at == *valueLine || after[at] != before[i]))
            ++at;
        if (at == after.size())
            std::abort();
        ++at;
    }
    if (after.size() > before.size() + 2 || text.starts_with(kMark) != result.starts_with(kMark))
        std::abort();

    if (tbdm::WithTextDirectory(result, folder) != result
        || tbdm::WithTextDirectory(tbdm::WithTextDirectory(text, "/else/"), folder) != result)
        std::abort();
    return 0;
}
