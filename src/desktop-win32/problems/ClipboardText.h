#pragma once

#include "desktop-win32/WinApi.h"

#include <string>

namespace tbdm::win32 {

inline constexpr const char* kClipboardBusy
    = "The rows could not be copied: the clipboard is in use by another program.";

// Puts text on the clipboard in place of what it held; throws UserError kClipboardBusy when
// another program keeps the clipboard.
void SetClipboardText(HWND owner, const std::wstring& text);

} // namespace tbdm::win32
