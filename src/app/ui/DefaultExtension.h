#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tbdm::app {

// A typed file name and the dialog's default extension, on a file system that tells
// letter case apart. Windows ignores case, so there the dialogs' own rules are the same.

// Opening: the typed name when a file has it; otherwise the first of folderNames that is the
// typed name plus "." and the extension in any letter case; nothing when neither is there.
std::optional<std::string> NameToOpen(
    std::string_view typed, std::string_view extension, std::span<const std::string> folderNames);

// Saving: a name without an extension gets the default one in lower case.
std::string NameToSave(std::string_view typed, std::string_view extension);

} // namespace tbdm::app
