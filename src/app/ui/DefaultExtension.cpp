/*
 * Resolves a typed file name against a dialog's default extension. NameToOpen prefers an exact
 * match in the folder listing, then a name made of the typed one plus "." and the extension in any
 * case. NameToSave adds the lower-cased extension only when the typed name has none.
 */
#include "app/ui/DefaultExtension.h"

#include "core/text/TextHelpers.h"

#include <algorithm>

namespace tbdm::app {
namespace {

bool HasExtension(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    // A leading dot (".profile") or a trailing one ("report.") does not count, so both names get
    // the extension on saving.
    return dot != std::string_view::npos && dot > 0 && dot + 1 < name.size();
}

} // namespace

std::optional<std::string> NameToOpen(
    std::string_view typed, std::string_view extension, std::span<const std::string> folderNames)
{
    const auto same = [&](const std::string& name) { return name == typed; };
    if (std::any_of(folderNames.begin(), folderNames.end(), same))
        return std::string(typed);
    for (const std::string& name : folderNames) {
        const std::string_view candidate = name;
        if (candidate.size() == typed.size() + 1 + extension.size() && candidate.starts_with(typed)
            && candidate[typed.size()] == '.'
            && EqualsIgnoreAsciiCase(candidate.substr(typed.size() + 1), extension))
            return name;
    }
    return std::nullopt;
}

std::string NameToSave(std::string_view typed, std::string_view extension)
{
    std::string name(typed);
    if (!typed.empty() && !HasExtension(typed) && !extension.empty()) {
        name.push_back('.');
        for (const char c : extension)
            name.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return name;
}

} // namespace tbdm::app
