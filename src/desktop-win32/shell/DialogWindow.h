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

// One message of a window's loop: keys go to IsDialogMessage for the dialog, and the rest is
// dispatched. F1 passes through as the system handles it: its WM_KEYF1 becomes WM_HELP at the
// focused control, which hands it up to the window, so each window opens its own section.
void HandleLoopMessage(HWND dialog, MSG& message);

// Sends a key to IsDialogMessage and the window otherwise; false once WM_QUIT has come, which
// is posted again for the loop that waits for it.
bool PumpWaitingMessages(HWND dialog);

} // namespace tbdm::win32
