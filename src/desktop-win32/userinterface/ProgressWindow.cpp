/*
 * Builds a small dialog window in code with a line of text, a progress bar from 0 to 100 and a
 * Cancel button, laid out in design pixels scaled to the window's DPI. The constructor disables
 * the owner and the destructor enables it again, so the window lasts for one scope around a run.
 * The run calls Show between its steps. Show pumps waiting messages, and DialogProc sets the flag
 * that Show then reports as a cancel.
 */
#include "desktop-win32/userinterface/ProgressWindow.h"

#include "app/ui/ProgressWindowTexts.h"
#include "core/messages/ProgramTexts.h"
#include "desktop-win32/shell/DialogWindow.h"
#include "desktop-win32/shell/Dpi.h"
#include "desktop-win32/text/WindowText.h"

namespace tbdm::win32 {
namespace {

constexpr int kClientWidth = 380;
constexpr int kClientHeight = 104;

HWND CreateChild(HWND parent, const wchar_t* className, DWORD style, const RECT& design, UINT dpi)
{
    // The design rectangle is left, top, right and bottom. For example, {12, 36, 368, 54} at 144
    // DPI gives x 18, y 54, width 534 and height 27.
    return CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE | style, Scaled(design.left, dpi),
        Scaled(design.top, dpi), Scaled(design.right - design.left, dpi),
        Scaled(design.bottom - design.top, dpi), parent, nullptr, GetModuleHandleW(nullptr), nullptr);
}

} // namespace

ProgressWindow::ProgressWindow(HWND owner)
    : m_owner(owner)
{
    DialogWindowSetup setup{owner, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0,
        WideFromWindows1252(kMainWindowCaption)};
    if (owner == nullptr)
        setup.extendedStyle = WS_EX_TOPMOST | WS_EX_APPWINDOW;
    m_window = CreateDialogWindow(setup, &ProgressWindow::DialogProc, reinterpret_cast<LPARAM>(this));
    // Needs the created window, whose frame it measures.
    SetClientSize(m_window, kClientWidth, kClientHeight);
    CreateControls();
    CentreOnPrimaryMonitor(m_window);
    if (owner != nullptr) {
        // Centred on the primary monitor first, so if the owner's frame cannot be read, that
        // position stands.
        CentreOverOwner(m_window, owner);
        EnableWindow(owner, FALSE);
    }
    ShowWindow(m_window, SW_SHOW);
    SetFocus(m_cancel);
}

ProgressWindow::~ProgressWindow()
{
    // The owner comes back first, so that Windows activates it and not some other program.
    if (m_owner != nullptr)
        EnableWindow(m_owner, TRUE);
    DestroyWindow(m_window);
}

void ProgressWindow::CreateControls()
{
    const UINT dpi = DpiOf(m_window);
    m_font = OwnedFont(CreateDesignFont(dpi));
    m_text = CreateChild(m_window, L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX, {12, 12, 368, 28}, dpi);
    m_bar = CreateChild(m_window, PROGRESS_CLASSW, 0, {12, 36, 368, 54}, dpi);
    m_cancel = CreateChild(m_window, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, {146, 66, 234, 91}, dpi);
    // With the IDCANCEL id, Escape from the dialog manager and a click on the button arrive as the
    // same command.
    SetWindowLongPtrW(m_cancel, GWLP_ID, IDCANCEL);
    SetWindowTextW(m_cancel, WideFromWindows1252(app::kCancelProgressButtonText).c_str());
    // The range matches a percentage, so Show passes percent unchanged.
    SendMessageW(m_bar, PBM_SETRANGE32, 0, 100);
    for (HWND control : {m_text, m_bar, m_cancel})
        SendMessageW(control, WM_SETFONT, m_font.AsParam(), FALSE);
}

bool ProgressWindow::Show(const std::wstring& text, int percent)
{
    SetWindowTextW(m_text, text.c_str());
    SendMessageW(m_bar, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
    UpdateWindow(m_window);
    // The run holds the thread: the window paints and hears Cancel only here.
    PumpWaitingMessages(m_window);
    return !m_cancelled;
}

INT_PTR CALLBACK ProgressWindow::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        // The controls are made by the constructor after the window exists, so there is nothing to
        // do here.
        return FALSE;
    }
    auto* self = reinterpret_cast<ProgressWindow*>(GetWindowLongPtrW(window, DWLP_USER));
    if (self == nullptr)
        return FALSE;
    // Escape, the Cancel button and the close box all ask to cancel; the run ends the window.
    if ((message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) || message == WM_CLOSE) {
        self->m_cancelled = true;
        // The window is not closed here; it stays until the destructor, and each later Show
        // returns false.
        return TRUE;
    }
    return FALSE;
}

} // namespace tbdm::win32
