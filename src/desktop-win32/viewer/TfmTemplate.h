#pragma once

#include "app/ui/UserInterface.h"

#include "desktop-win32/WinApi.h"

#include <string>
#include <vector>

namespace tbdm::win32 {

// The template viewer: shows the template's lines (Windows-1252) modally over the owner,
// placed at the owner's top-left, with Print, Save and Close.
void ShowTfmTemplate(HWND owner, app::UserInterface& ui, std::vector<std::string> lines);

} // namespace tbdm::win32
