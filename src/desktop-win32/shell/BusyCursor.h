#pragma once

#include "desktop-win32/WinApi.h"

namespace tbdm::win32 {

// The hourglass the application layer asks for while the program works. The calls nest: each
// BeginBusy is undone by one EndBusy.
void BeginBusy();
void EndBusy();
bool ProgramBusy();

// For a dialog procedure's WM_SETCURSOR: while the program is busy, the hourglass stays over
// the window (Windows would put the class's arrow back). True when it did.
bool KeepBusyCursor(HWND dialog);

} // namespace tbdm::win32
