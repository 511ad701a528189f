#pragma once

#include "app/ui/UserInterface.h"

#include <optional>
#include <string>
#include <string_view>

namespace tbdm::app {

// The open and save dialogs of every window. One that names no folder of its own starts where
// the person last chose a file, kept in the program's own settings across runs, so that a
// bureau working in one folder finds it again the next day.
std::optional<std::string> ChooseFileToOpen(UserInterface& ui, FileDialogOptions options);
std::optional<std::string> ChooseFileToSave(UserInterface& ui, FileDialogOptions options);

// The folder part of a UTF-8 path, without its last separator; empty when it has none.
std::string_view FolderOf(std::string_view path);

} // namespace tbdm::app
