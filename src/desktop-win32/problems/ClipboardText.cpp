/*
 * Puts a wide string on the clipboard as CF_UNICODETEXT by copying it, terminator included, into
 * movable global memory that the clipboard takes over; whatever fails after opening, the clipboard
 * is closed again and UserError kClipboardBusy thrown.
 */
#include "desktop-win32/problems/ClipboardText.h"

#include "core/messages/UserError.h"

#include <cstring>

namespace tbdm::win32 {

void SetClipboardText(HWND owner, const std::wstring& text)
{
    if (!OpenClipboard(owner))
        throw UserError(kClipboardBusy);
    EmptyClipboard();
    // The extra character is the terminating null: "ab" needs 3 wide characters, 6 bytes with
    // Windows' 2-byte wchar_t.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (void* target = memory != nullptr ? GlobalLock(memory) : nullptr) {
        std::memcpy(target, text.c_str(), bytes);
        GlobalUnlock(memory);
        // The clipboard owns the memory once it has taken it.
        if (SetClipboardData(CF_UNICODETEXT, memory) != nullptr)
            memory = nullptr;
    }
    // Closed before any throw, so a failed copy never leaves the clipboard open to other programs.
    CloseClipboard();
    // Memory still held here was never taken by the clipboard, so it is freed here.
    if (memory != nullptr) {
        GlobalFree(memory);
        throw UserError(kClipboardBusy);
    }
}

} // namespace tbdm::win32
