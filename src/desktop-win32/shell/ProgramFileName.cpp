#include "desktop-win32/shell/ProgramFileName.h"

#include "desktop-win32/WinApi.h"
#include "desktop-win32/text/WindowText.h"

namespace tbdm::win32 {

std::string ProgramFileName()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    return Utf8FromWide(slash == std::wstring::npos ? path : path.substr(slash + 1));
}

} // namespace tbdm::win32
