/*
 * Drives modal windows from tests. A WindowScript starts a thread timer, and each tick, dispatched
 * by whatever message loop is running (a dialog's own loop included), runs the next step. After
 * the last step, each tick checks that the window with the script's caption has closed. The timer
 * callback has no context, so it reaches the current script through a thread-local pointer that
 * the constructor sets and the destructor clears. The free functions build synthetic input with
 * SendInput, read window and clipboard text, post file drops, wait for tooltips, and provide an
 * owner window.
 */
#include "WindowScript.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <algorithm>

namespace tbdm::win32::test {
namespace {

// Steps run at least this far apart, which gives the input sent by one step time to be handled
// before the next step runs.
constexpr UINT kTickMilliseconds = 30;
// Holds only one script per thread; a new script replaces the old one here.
thread_local WindowScript* g_running = nullptr;

INPUT KeyInput(WORD key, DWORD flags)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = flags;
    return input;
}

INPUT MouseInput(DWORD flags, POINT screen)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Absolute mouse coordinates are scaled to 0..65535 across the primary screen. For example, on
    // a 1920-wide screen, x=959 becomes MulDiv(959, 65535, 1919) = 32750.
    input.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
    return input;
}

} // namespace

WindowScript::WindowScript(std::wstring caption, std::vector<std::function<void()>> steps)
    : m_caption(std::move(caption))
    , m_steps(std::move(steps))
{
    g_running = this;
    // A quit that an earlier test's main window posted as it closed would end the window at once.
    MSG quit{};
    while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) { }
    // With a null window the timer is a thread timer, so Tick runs from any loop on this thread
    // that dispatches messages.
    m_timer = SetTimer(nullptr, 0, kTickMilliseconds, &Tick);
}

WindowScript::~WindowScript()
{
    KillTimer(nullptr, m_timer);
    g_running = nullptr;
}

void CALLBACK WindowScript::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    WindowScript* script = g_running;
    if (script == nullptr)
        return;
    // m_next is advanced before the step body runs, so each step runs only once, even if the step
    // itself pumps messages.
    if (!script->Finished()) {
        script->m_steps[script->m_next++]();
        return;
    }
    // Once all steps have run, a window that is still open is reported, and IDCANCEL is posted to
    // it, on every tick, so the modal call returns instead of hanging.
    if (const HWND left = FindWindowW(nullptr, script->m_caption.c_str()); left != nullptr) {
        ADD_FAILURE() << "the window was still open after the last step";
        PostMessageW(left, WM_COMMAND, IDCANCEL, 0);
    }
}

void PressKeys(const std::vector<WORD>& keys)
{
    // All key-downs are sent in the given order and the key-ups in reverse, in one SendInput. For
    // example, {VK_CONTROL, 'C'} gives Ctrl down, C down, C up, Ctrl up.
    std::vector<INPUT> inputs;
    for (const WORD key : keys)
        inputs.push_back(KeyInput(key, 0));
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        inputs.push_back(KeyInput(*key, KEYEVENTF_KEYUP));
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void ClickAt(POINT screen)
{
    INPUT inputs[] = {MouseInput(MOUSEEVENTF_MOVE, screen), MouseInput(MOUSEEVENTF_LEFTDOWN, screen),
        MouseInput(MOUSEEVENTF_LEFTUP, screen)};
    SendInput(3, inputs, sizeof(INPUT));
}

void MoveMouseTo(POINT screen)
{
    INPUT input = MouseInput(MOUSEEVENTF_MOVE, screen);
    SendInput(1, &input, sizeof(INPUT));
}

std::wstring WaitForTipText(HWND owner)
{
    // Gives up after five seconds and returns an empty string.
    const ULONGLONG giveUp = GetTickCount64() + 5000;
    while (GetTickCount64() < giveUp) {
        for (HWND tip = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); tip != nullptr;
             tip = FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr)) {
            // Only a visible tooltip owned by the given window counts; any other tooltip is
            // skipped.
            if (GetWindow(tip, GW_OWNER) == owner && IsWindowVisible(tip))
                return WindowText(tip);
        }
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // The script's own tick: its next step waits until this one is done.
            if (message.message == WM_TIMER && message.hwnd == nullptr)
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(20);
    }
    return {};
}

void DropFiles(HWND window, const std::vector<std::wstring>& paths)
{
    // Each path is NUL-terminated and one more NUL ends the list. For example, {L"a", L"b"} gives
    // "a\0b\0\0".
    std::wstring names;
    for (const std::wstring& path : paths)
        names += path + L'\0';
    names += L'\0';
    // GHND memory is movable and zeroed. The wide names follow the header directly, at the offset
    // stored in pFiles.
    const HGLOBAL drop = GlobalAlloc(GHND, sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
    auto* files = static_cast<DROPFILES*>(GlobalLock(drop));
    files->pFiles = sizeof(DROPFILES);
    files->fWide = TRUE;
    std::copy(names.begin(), names.end(), reinterpret_cast<wchar_t*>(files + 1));
    GlobalUnlock(drop);
    PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
}

std::wstring WindowText(HWND window)
{
    // One extra character makes room for the terminator. The string is then cut to the count
    // GetWindowTextW actually copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring Describe(HWND window)
{
    wchar_t className[64] = {};
    if (window == nullptr)
        return L"(none)";
    GetClassNameW(window, className, 64);
    return std::wstring(className) + L" \"" + WindowText(window) + L"\"";
}

std::wstring ClipboardText()
{
    std::wstring text;
    // If another window holds the clipboard, this marker comes back in place of the text.
    if (!OpenClipboard(nullptr))
        return L"(clipboard busy)";
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

void PutOnClipboard(const std::wstring& text)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // The size includes the terminating NUL. Once SetClipboardData succeeds, the memory belongs to
    // the clipboard.
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::copy(text.c_str(), text.c_str() + text.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

// The frame's corners give the window's position and its width and height.
OwnerWindow::OwnerWindow(RECT frame)
    : m_window(CreateWindowExW(0, L"STATIC", L"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, frame.left,
        frame.top, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
        GetModuleHandleW(nullptr), nullptr))
{
}

OwnerWindow::~OwnerWindow()
{
    DestroyWindow(m_window);
}

} // namespace tbdm::win32::test
