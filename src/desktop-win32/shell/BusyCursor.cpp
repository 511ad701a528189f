/*
 * Counts nested busy requests and shows the hourglass while the count is above zero, the arrow
 * once it is back at zero; dialogs call KeepBusyCursor on WM_SETCURSOR to keep the hourglass.
 */
#include "desktop-win32/shell/BusyCursor.h"

namespace tbdm::win32 {
namespace {

// The one user-interface thread changes it.
int g_busyDepth = 0;

void ShowCursorForDepth()
{
    SetCursor(LoadCursorW(nullptr, g_busyDepth > 0 ? IDC_WAIT : IDC_ARROW));
}

} // namespace

void BeginBusy()
{
    ++g_busyDepth;
    ShowCursorForDepth();
}

void EndBusy()
{
    // An EndBusy without a matching BeginBusy leaves the count at zero.
    if (g_busyDepth > 0)
        --g_busyDepth;
    ShowCursorForDepth();
}

bool ProgramBusy()
{
    return g_busyDepth > 0;
}

bool KeepBusyCursor(HWND dialog)
{
    if (!ProgramBusy())
        return false;
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    // A dialog procedure's answer goes through DWLP_MSGRESULT; TRUE tells Windows the cursor is
    // set.
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, TRUE);
    return true;
}

} // namespace tbdm::win32
