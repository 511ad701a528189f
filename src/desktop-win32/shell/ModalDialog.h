#pragma once

#include "desktop-win32/WinApi.h"
#include "desktop-win32/shell/DialogWindow.h"

namespace tbdm::win32 {

// A dialog-style window shown modally over its owner, as DialogBox shows one from a resource:
// the owner is disabled while it shows, and the dialog manager gives it Tab, access keys, Enter
// and Escape. FormCreate makes the controls and sets the focus; a control's command reaches
// Command; every other message reaches HandleMessage.
class ModalDialog {
public:
    explicit ModalDialog(HWND owner)
        : m_owner(owner)
    {
    }
    virtual ~ModalDialog() = default;
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

protected:
    // Returns once Close has been called. The owner is enabled before the window goes, so that
    // Windows activates the owner and no other program. A WM_QUIT that arrives meanwhile ends
    // the run and is posted again for the main loop.
    void ShowModal(DWORD style, const std::wstring& caption);
    void Close()
    {
        m_closed = true;
    }
    HWND Window() const
    {
        return m_window;
    }
    HWND Owner() const
    {
        return m_owner;
    }
    virtual void FormCreate() = 0;
    virtual void Command(int id) = 0;
    // Every WM_COMMAND with its notification code, after Command: a control's changes that
    // are no click (a choice made in a combo box, an edit left).
    virtual void Notified(int /*id*/, int /*code*/) { }
    // F1, or the system's own request for help: the guide at the window's section.
    virtual void Help() = 0;
    // What a dialog procedure returns.
    virtual INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void RunLoop();

    HWND m_owner;
    HWND m_window = nullptr;
    bool m_closed = false;
};

} // namespace tbdm::win32
