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

// One message of a window's loop: F1 becomes WM_HELP to the top-level window it was pressed in,
// so that each window opens the guide at its own section whichever control has the focus; other
// keys go to IsDialogMessage for the dialog, and the rest is dispatched.
void HandleLoopMessage(HWND dialog, MSG& message);

// Sends a key to IsDialogMessage and the window otherwise; false once WM_QUIT has come, which
// is posted again for the loop that waits for it.
bool PumpWaitingMessages(HWND dialog);

} // namespace tbdm::win32
