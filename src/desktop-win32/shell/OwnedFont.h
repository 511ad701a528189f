#pragma once

#include "desktop-win32/WinApi.h"

#include <utility>

namespace tbdm::win32 {

// A font a window made for its controls, deleted with it. When the window's density changes,
// the font it replaces must outlive the moment the controls are handed the new one:
//     const OwnedFont old = std::exchange(m_font, OwnedFont(CreateDesignFont(dpi)));
class OwnedFont {
public:
    OwnedFont() = default;
    explicit OwnedFont(HFONT font)
        : m_font(font)
    {
    }
    ~OwnedFont()
    {
        if (m_font != nullptr)
            DeleteObject(m_font);
    }
    OwnedFont(OwnedFont&& other) noexcept
        : m_font(std::exchange(other.m_font, nullptr))
    {
    }
    OwnedFont& operator=(OwnedFont&& other) noexcept
    {
        std::swap(m_font, other.m_font);
        return *this;
    }
    OwnedFont(const OwnedFont&) = delete;
    OwnedFont& operator=(const OwnedFont&) = delete;

    HFONT Get() const
    {
        return m_font;
    }
    // As WM_SETFONT takes it.
    WPARAM AsParam() const
    {
        return reinterpret_cast<WPARAM>(m_font);
    }

private:
    HFONT m_font = nullptr;
};

} // namespace tbdm::win32
