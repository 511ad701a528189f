/*
 * Finds the DPI a window is drawn at and scales design pixels, the design font and the small-icon
 * size to it. Where user32 lacks the per-monitor calls, it falls back on the screen's DPI and on
 * 16 scaled pixels. The centring functions put a frame in the middle of an area, then pass it
 * through MovedInside so it ends inside a monitor's work area. ShrinkToWorkArea only caps the
 * size.
 */
#include "desktop-win32/shell/Dpi.h"

#include <algorithm>

namespace tbdm::win32 {
namespace {

// Looked up at run time: the program also runs on Windows versions that lack them.
template <typename Function> Function User32Function(const char* name)
{
    // GetModuleHandle takes no reference, so nothing is freed afterwards.
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr)
        return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

} // namespace

UINT DpiOf(HWND window)
{
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    // Looked up once, on the first call; the result, even null, is kept for every later call.
    static const auto getDpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    if (getDpiForWindow != nullptr && window != nullptr) {
        // A zero answer, as for a handle that is no window, falls through to the screen's DPI.
        if (const UINT dpi = getDpiForWindow(window); dpi != 0)
            return dpi;
    }
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // For example 120 at 125% scaling; a failed query gives the design's 96.
    return dpi > 0 ? static_cast<UINT>(dpi) : kDesignDpi;
}

int SmallIconSide(UINT dpi)
{
    using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);
    static const auto metricsForDpi
        = User32Function<GetSystemMetricsForDpiFunction>("GetSystemMetricsForDpi");
    if (metricsForDpi != nullptr) {
        if (const int side = metricsForDpi(SM_CXSMICON, dpi); side > 0)
            return side;
    }
    // For example 16 design pixels at 144 DPI give 24.
    return Scaled(16, dpi);
}

HFONT CreateDesignFont(UINT dpi, const wchar_t* face)
{
    LOGFONTW font{};
    // A negative height asks for the character height rather than the cell's. MulDiv rounds, so 8
    // points at 96 DPI give 768 / 72 = 10.67, rounded to -11, and at 144 DPI give -16.
    font.lfHeight = -MulDiv(8, static_cast<int>(dpi), 72);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    // A face name longer than the field is cut to fit rather than making the copy fail.
    wcsncpy_s(font.lfFaceName, face, _TRUNCATE);
    return CreateFontIndirectW(&font);
}

void SetClientSize(HWND window, int width, int height)
{
    const UINT dpi = DpiOf(window);
    RECT client{};
    RECT frame{};
    GetClientRect(window, &client);
    GetWindowRect(window, &frame);
    // The borders, caption and menu the window already has. For example, a frame 396 wide over a
    // client 380 wide gives 16, so 380 design pixels at 120 DPI give 475 + 16 = 491.
    const int extraWidth = (frame.right - frame.left) - (client.right - client.left);
    const int extraHeight = (frame.bottom - frame.top) - (client.bottom - client.top);
    SetWindowPos(window, nullptr, 0, 0, Scaled(width, dpi) + extraWidth, Scaled(height, dpi) + extraHeight,
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT MovedInside(RECT frame, const RECT& work)
{
    const LONG width = frame.right - frame.left;
    const LONG height = frame.bottom - frame.top;
    // The max is applied last, so it wins when the frame is wider than the work area. With work
    // 0..1000 and width 300, left 900 becomes min(900, 700) = 700. With width 1200, min(900, -200)
    // = -200 becomes max(0, -200) = 0.
    const LONG left = std::max(work.left, std::min(frame.left, work.right - width));
    const LONG top = std::max(work.top, std::min(frame.top, work.bottom - height));
    return {left, top, left + width, top + height};
}

namespace {

// The work area of the monitor: the screen without the taskbar, in physical pixels.
RECT WorkAreaOf(HMONITOR monitor)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info))
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &info.rcWork, 0);
    return info.rcWork;
}

RECT WorkAreaNear(HWND window)
{
    // The nearest monitor, so a window lying off every screen still gets one.
    return WorkAreaOf(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

void MoveFrame(HWND window, const RECT& frame)
{
    SetWindowPos(window, nullptr, frame.left, frame.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT CentredOn(const RECT& frame, const RECT& area)
{
    const LONG width = frame.right - frame.left;
    const LONG height = frame.bottom - frame.top;
    // A frame larger than the area gets a negative offset here; MovedInside corrects it. For
    // example, area 0..1920 and width 800 give left 560.
    const LONG left = area.left + (area.right - area.left - width) / 2;
    const LONG top = area.top + (area.bottom - area.top - height) / 2;
    return {left, top, left + width, top + height};
}

} // namespace

void CentreOnPrimaryMonitor(HWND window)
{
    // The primary monitor holds the origin of the virtual screen.
    const RECT work = WorkAreaOf(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY));
    RECT frame{};
    GetWindowRect(window, &frame);
    MoveFrame(window, MovedInside(CentredOn(frame, work), work));
}

void CentreOverOwner(HWND window, HWND owner)
{
    RECT ownerFrame{};
    RECT frame{};
    // If any frame cannot be read, the window stays where it is.
    if (owner == nullptr || !GetWindowRect(owner, &ownerFrame) || !GetWindowRect(window, &frame))
        return;
    MoveFrame(window, MovedInside(CentredOn(frame, ownerFrame), WorkAreaNear(owner)));
}

void ShrinkToWorkArea(HWND window, HWND neighbour)
{
    const RECT work = WorkAreaNear(neighbour != nullptr ? neighbour : window);
    RECT frame{};
    GetWindowRect(window, &frame);
    // Each side is capped at the work area's and never grown; the position stays as it is.
    const LONG width = std::min(frame.right - frame.left, work.right - work.left);
    const LONG height = std::min(frame.bottom - frame.top, work.bottom - work.top);
    SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace tbdm::win32
