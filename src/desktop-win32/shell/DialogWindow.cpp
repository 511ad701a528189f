#include "desktop-win32/shell/DialogWindow.h"

#include <vector>

namespace tbdm::win32 {

HWND CreateDialogWindow(const DialogWindowSetup& setup, DLGPROC procedure, LPARAM param)
{
    // A DLGTEMPLATE with no controls, no menu, the dialog class and the caption; word-aligned
    // words in a buffer that new aligns for the DWORDs at its start.
    std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
    auto* header = reinterpret_cast<DLGTEMPLATE*>(words.data());
    header->style = setup.style & ~static_cast<DWORD>(WS_VISIBLE);
    header->dwExtendedStyle = setup.extendedStyle;
    words.push_back(0); // no menu
    words.push_back(0); // the dialog class
    for (const wchar_t character : setup.caption)
        words.push_back(static_cast<WORD>(character));
    words.push_back(0);
    return CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
        reinterpret_cast<const DLGTEMPLATE*>(words.data()), setup.owner, procedure, param);
}

void HandleLoopMessage(HWND dialog, MSG& message)
{
    if (dialog == nullptr || !IsDialogMessageW(dialog, &message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool PumpWaitingMessages(HWND dialog)
{
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        HandleLoopMessage(dialog, message);
    }
    return true;
}

} // namespace tbdm::win32
