#pragma once

#include "desktop-win32/WinApi.h"

#include <functional>
#include <string>
#include <vector>

namespace tbdm::win32::test {

// Steps that run one at a time while a modal window runs its own loop. Each runs on a timer
// tick, which Windows sends only when no other message waits: the keys a step sent have all
// been handled when the next step looks. Once the steps are done, the window named caption
// is closed should it still be open, so that a failing test ends instead of waiting forever.
class WindowScript {
public:
    WindowScript(std::wstring caption, std::vector<std::function<void()>> steps);
    ~WindowScript();
    WindowScript(const WindowScript&) = delete;
    WindowScript& operator=(const WindowScript&) = delete;

    // True when every step has run.
    bool Finished() const
    {
        return m_next == m_steps.size();
    }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);

    std::wstring m_caption;
    std::vector<std::function<void()>> m_steps;
    std::size_t m_next = 0;
    UINT_PTR m_timer = 0;
};

// Real key events through the system's input queue to the focused control of the active
// window: the keys are pressed in order and released in the reverse order.
void PressKeys(const std::vector<WORD>& keys);
// A click of the left mouse button at a point of the screen.
void ClickAt(POINT screen);
// The pointer moved to a point of the screen, through the input queue.
void MoveMouseTo(POINT screen);
// The text of the first tip that shows over the owner's window while its messages are handled,
// for up to a few seconds (tips wait for the pointer to rest); empty when none shows.
std::wstring WaitForTipText(HWND owner);

// What Explorer posts when files are dropped on a window: a DROPFILES block with wide names,
// each ended by a null and the list by one more.
void DropFiles(HWND window, const std::vector<std::wstring>& paths);

// The window's class and text, for messages that name the focused control.
std::wstring Describe(HWND window);
std::wstring WindowText(HWND window);

// The clipboard's text, and text put there in place of what it held.
std::wstring ClipboardText();
void PutOnClipboard(const std::wstring& text);

// A plain top-level window that stands for the main window.
class OwnerWindow {
public:
    explicit OwnerWindow(RECT frame);
    ~OwnerWindow();
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;

    HWND Handle() const
    {
        return m_window;
    }

private:
    HWND m_window;
};

} // namespace tbdm::win32::test
