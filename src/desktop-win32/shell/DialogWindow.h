#pragma once

#include "desktop-win32/WinApi.h"

#include <string>

namespace tbdm::win32 {

struct DialogWindowSetup {
    HWND owner = nullptr;
    DWORD style = 0;
    DWORD extendedStyle = 0;
    std::wstring caption;
};

// A modeless dialog window without controls, created hidden: the dialog manager gives it Tab,
// access keys, Enter on the focused button and Escape, as Windows users expect. The caller
// creates the controls in WM_INITDIALOG, whose lParam is param, and sizes the window itself.
HWND CreateDialogWindow(const DialogWindowSetup& setup, DLGPROC procedure, LPARAM param);

// Sends a key to IsDialogMessage and the window otherwise; false once WM_QUIT has come, which
// is posted again for the loop that waits for it.
bool PumpWaitingMessages(HWND dialog);

} // namespace tbdm::win32
