#include "desktop-win32/shell/Dpi.h"

namespace tbdm::win32 {
namespace {

// Looked up at run time: the program also runs on Windows versions that lack them.
template <typename Function> Function User32Function(const char* name)
{
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr)
        return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

} // namespace

UINT DpiOf(HWND window)
{
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    if (getDpiForWindow != nullptr && window != nullptr) {
        if (const UINT dpi = getDpiForWindow(window); dpi != 0)
            return dpi;
    }
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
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
    return Scaled(16, dpi);
}

HFONT CreateDesignFont(UINT dpi, const wchar_t* face)
{
    LOGFONTW font{};
    font.lfHeight = -MulDiv(8, static_cast<int>(dpi), 72);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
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
    const int extraWidth = (frame.right - frame.left) - (client.right - client.left);
    const int extraHeight = (frame.bottom - frame.top) - (client.bottom - client.top);
    SetWindowPos(window, nullptr, 0, 0, Scaled(width, dpi) + extraWidth, Scaled(height, dpi) + extraHeight,
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CentreOnPrimaryMonitor(HWND window)
{
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT frame{};
    GetWindowRect(window, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(window, nullptr, work.left + (work.right - work.left - width) / 2,
        work.top + (work.bottom - work.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CentreOverOwner(HWND window, HWND owner)
{
    RECT ownerFrame{};
    RECT frame{};
    if (owner == nullptr || !GetWindowRect(owner, &ownerFrame) || !GetWindowRect(window, &frame))
        return;
    SetWindowPos(window, nullptr, (ownerFrame.left + ownerFrame.right - (frame.right - frame.left)) / 2,
        (ownerFrame.top + ownerFrame.bottom - (frame.bottom - frame.top)) / 2, 0, 0,
        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace tbdm::win32
