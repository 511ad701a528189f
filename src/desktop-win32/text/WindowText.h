#pragma once

#include "core/platform/WideText.h"
#include "desktop-win32/WinApi.h"

#include <string>

namespace tbdm::win32 {

// What a window or control shows as its text.
std::wstring TextOfWindow(HWND window);

} // namespace tbdm::win32
