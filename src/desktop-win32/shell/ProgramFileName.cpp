/*
 * Reads the running executable's full path, growing the buffer until the path fits. It then splits
 * the path at the last slash or backslash to give the name or the folder.
 */
#include "desktop-win32/shell/ProgramFileName.h"

#include "desktop-win32/WinApi.h"
#include "desktop-win32/text/WindowText.h"

namespace tbdm::win32 {

namespace {

std::wstring ProgramPath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // When the path is too long, it is cut and its length equals the buffer size, so a full
        // buffer means trying again at double the size: 260, then 520.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path;
}

} // namespace

std::string ProgramFileName()
{
    const std::wstring path = ProgramPath();
    const std::size_t slash = path.find_last_of(L"\\/");
    return Utf8FromWide(slash == std::wstring::npos ? path : path.substr(slash + 1));
}

std::string ProgramFolder()
{
    const std::wstring path = ProgramPath();
    const std::size_t slash = path.find_last_of(L"\\/");
    // A path with no separator counts as being in the current folder.
    return Utf8FromWide(slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash));
}

} // namespace tbdm::win32
