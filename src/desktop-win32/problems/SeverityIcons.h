#pragma once

#include "core/findings/Severity.h"
#include "desktop-win32/WinApi.h"

#include <initializer_list>

namespace tbdm::win32 {

// The system's error, warning and information icons, one for each severity, at the small-icon
// size of a monitor's density. The list views that show them share the image list
// (LVS_SHAREIMAGELISTS) and this object destroys it, so that the icons can be made again at
// another density without the lists' destroying them.
class SeverityIcons {
public:
    SeverityIcons() = default;
    ~SeverityIcons();
    SeverityIcons(const SeverityIcons&) = delete;
    SeverityIcons& operator=(const SeverityIcons&) = delete;

    // The icons at this density become each list's small images, in place of those before.
    void ShowIn(std::initializer_list<HWND> lists, UINT dpi);

    // The severity's image in the lists.
    static int ImageOf(Severity severity)
    {
        return static_cast<int>(severity);
    }

private:
    HIMAGELIST m_images = nullptr;
};

} // namespace tbdm::win32
