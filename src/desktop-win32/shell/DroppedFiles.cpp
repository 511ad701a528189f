#include "desktop-win32/shell/DroppedFiles.h"

#include "desktop-win32/text/WindowText.h"

#include <shellapi.h>

namespace tbdm::win32 {

std::vector<std::string> TakeDroppedFiles(HDROP drop)
{
    std::vector<std::string> paths;
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT index = 0; index < count; ++index) {
        // The length without the terminating null, which the buffer needs room for.
        std::wstring path(DragQueryFileW(drop, index, nullptr, 0) + 1, L'\0');
        path.resize(DragQueryFileW(drop, index, path.data(), static_cast<UINT>(path.size())));
        paths.push_back(Utf8FromWide(path));
    }
    DragFinish(drop);
    return paths;
}

} // namespace tbdm::win32
