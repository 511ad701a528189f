#pragma once

#include "desktop-win32/WinApi.h"
#include "desktop-win32/shell/OwnedFont.h"

#include <string>

namespace tbdm::win32 {

// How far a long run has got, with its Cancel button: over the owner, which it disables like a
// modal window, or on its own, centred and above everything, when there is no owner.
class ProgressWindow {
public:
    explicit ProgressWindow(HWND owner);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    // Shows the text and percentage and lets the window hear its messages; false once the
    // person has asked to cancel.
    bool Show(const std::wstring& text, int percent);
    HWND Handle() const
    {
        return m_window;
    }

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControls();

    HWND m_owner;
    HWND m_window = nullptr;
    HWND m_text = nullptr;
    HWND m_bar = nullptr;
    HWND m_cancel = nullptr;
    OwnedFont m_font;
    bool m_cancelled = false;
};

} // namespace tbdm::win32
