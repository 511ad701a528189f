#include "desktop-win32/problems/SeverityIcons.h"

#include "desktop-win32/shell/Dpi.h"

#include <array>

namespace tbdm::win32 {
namespace {

// In the order of the severities, from the gravest.
const std::array<const wchar_t*, kSeverityCount> kSystemIcons = {IDI_ERROR, IDI_WARNING, IDI_INFORMATION};

// The system's icon at side pixels, drawn from its nearest larger size where the system has
// none of that size; the caller destroys it. Looked up at run time: only version 6 of the
// common controls, which the program's manifest asks for, scales icons down this way.
HICON LoadSystemIcon(const wchar_t* name, int side)
{
    using LoadIconWithScaleDownFunction = HRESULT(WINAPI*)(HINSTANCE, PCWSTR, int, int, HICON*);
    const HMODULE controls = GetModuleHandleW(L"comctl32.dll");
    const auto scaleDown = controls == nullptr
        ? nullptr
        : reinterpret_cast<LoadIconWithScaleDownFunction>(
            reinterpret_cast<void*>(GetProcAddress(controls, "LoadIconWithScaleDown")));
    HICON icon = nullptr;
    if (scaleDown != nullptr && SUCCEEDED(scaleDown(nullptr, name, side, side, &icon)))
        return icon;
    return static_cast<HICON>(CopyImage(LoadIconW(nullptr, name), IMAGE_ICON, side, side, 0));
}

} // namespace

SeverityIcons::~SeverityIcons()
{
    if (m_images != nullptr)
        ImageList_Destroy(m_images);
}

void SeverityIcons::ShowIn(std::initializer_list<HWND> lists, UINT dpi)
{
    const int side = SmallIconSide(dpi);
    const HIMAGELIST images
        = ImageList_Create(side, side, ILC_COLOR32 | ILC_MASK, static_cast<int>(kSeverityCount), 0);
    for (const wchar_t* name : kSystemIcons) {
        const HICON icon = LoadSystemIcon(name, side);
        ImageList_AddIcon(images, icon);
        DestroyIcon(icon);
    }
    for (const HWND list : lists)
        ListView_SetImageList(list, images, LVSIL_SMALL);
    if (m_images != nullptr)
        ImageList_Destroy(m_images);
    m_images = images;
}

} // namespace tbdm::win32
