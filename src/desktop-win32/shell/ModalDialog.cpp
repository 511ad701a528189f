/*
 * Runs a dialog window built without controls modally. ShowModal creates it hidden, disables the
 * owner, shows it and pumps messages until Close sets the flag. It then enables the owner again
 * and destroys the window. DialogProc finds the object through DWLP_USER and routes the window's
 * messages to the virtual hooks.
 */
#include "desktop-win32/shell/ModalDialog.h"

#include "desktop-win32/shell/BusyCursor.h"

namespace tbdm::win32 {

void ModalDialog::ShowModal(DWORD style, const std::wstring& caption)
{
    if (CreateDialogWindow({m_owner, style, 0, caption}, &DialogProc, reinterpret_cast<LPARAM>(this))
        == nullptr)
        return;
    if (m_owner != nullptr)
        EnableWindow(m_owner, FALSE);
    ShowWindow(m_window, SW_SHOW);
    RunLoop();
    if (m_owner != nullptr)
        EnableWindow(m_owner, TRUE);
    DestroyWindow(m_window);
    m_window = nullptr;
}

void ModalDialog::RunLoop()
{
    MSG message{};
    while (!m_closed) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        // An error from GetMessage ends the run as well; the owner is still enabled and the window
        // destroyed.
        if (got == -1)
            return;
        HandleLoopMessage(m_window, message);
    }
}

INT_PTR CALLBACK ModalDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // Messages that come before WM_INITDIALOG find no object and get FALSE.
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        reinterpret_cast<ModalDialog*>(lParam)->m_window = window;
    }
    auto* self = reinterpret_cast<ModalDialog*>(GetWindowLongPtrW(window, DWLP_USER));
    if (self == nullptr)
        return FALSE;
    switch (message) {
    case WM_INITDIALOG:
        self->FormCreate();
        // FALSE keeps the dialog manager from moving the focus FormCreate set.
        return FALSE; // the focus is set
    case WM_COMMAND:
        // Command gets the id of every WM_COMMAND, notifications from controls included.
        self->Command(LOWORD(wParam));
        self->Notified(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_HELP:
        self->Help();
        return TRUE;
    case WM_SETCURSOR:
        if (KeepBusyCursor(window))
            return TRUE;
        return self->HandleMessage(message, wParam, lParam);
    default:
        return self->HandleMessage(message, wParam, lParam);
    }
}

} // namespace tbdm::win32
