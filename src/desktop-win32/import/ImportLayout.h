#pragma once

#include "desktop-win32/WinApi.h"

namespace tbdm::win32 {

// The import window's design size at 96 DPI, and the least it may be made.
inline constexpr SIZE kImportDesignSize{820, 620};
inline constexpr SIZE kImportSmallestSize{640, 480};

// Places the import window's controls in its client area at its density: the file's settings
// in a row on top, the mapping with its field choice under it, the preview and the problems,
// and the buttons at the bottom; the three tables share the height that is left.
void LayOutImportWindow(HWND window, UINT dpi);

} // namespace tbdm::win32
