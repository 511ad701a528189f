#pragma once

#include "desktop-win32/WinApi.h"

namespace tbdm::win32 {

// The windows are laid out in pixels at 96 DPI and scaled by the DPI of the monitor they are on.
inline constexpr UINT kDesignDpi = 96;

// The window's DPI where Windows tells it per monitor (Windows 10 on), the system's otherwise.
UINT DpiOf(HWND window);

inline int Scaled(int designPixels, UINT dpi)
{
    return MulDiv(designPixels, static_cast<int>(dpi), static_cast<int>(kDesignDpi));
}

// The windows' font as designed, and the form selector's.
inline constexpr const wchar_t* kWindowFontFace = L"MS Sans Serif";
inline constexpr const wchar_t* kSelectorFontFace = L"Microsoft Sans Serif";

// The side in pixels of the small icons the system draws on a monitor of this density.
int SmallIconSide(UINT dpi);

// The design's 8-point font at this DPI; the caller deletes it.
HFONT CreateDesignFont(UINT dpi, const wchar_t* face = kWindowFontFace);

// Sizes the window so that its client area is width x height design pixels at its DPI.
void SetClientSize(HWND window, int width, int height);

// Moves the window so that its frame is centred on the primary monitor's work area, and inside
// it: a window larger than the work area has its top-left corner there, its title bar in reach.
void CentreOnPrimaryMonitor(HWND window);

// Moves the window so that its frame is centred over its owner's frame and inside the work area
// of the owner's monitor; nothing without an owner.
void CentreOverOwner(HWND window, HWND owner);

// Makes the window's frame no larger than the work area of the monitor it is on (neighbour is the
// window whose monitor counts), so that none of it opens beyond the taskbar or the screen.
void ShrinkToWorkArea(HWND window, HWND neighbour);

// The frame moved as little as puts it inside work; one larger than work keeps its size, its
// top-left corner at work's.
RECT MovedInside(RECT frame, const RECT& work);

} // namespace tbdm::win32
