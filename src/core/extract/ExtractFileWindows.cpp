#include "core/extract/ExtractFile.h"

#include "core/io/SafeFileWriter.h"
#include "core/io/SystemErrors.h"
#include "core/io/SystemErrorsWindows.h"
#include "core/platform/WideText.h"

#include <cerrno>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace tbdm {

// Read sharing only: while the extract is open, a writer gets its own open error. Opened by
// the wide call, so that any file name can be read; a failure gives the system's own text.
ExtractFile::ExtractFile(const std::string& path)
    : m_path(path)
{
    const std::wstring file = WideFromUtf8(path);
    // A folder is named as elsewhere; Windows would only deny access to it.
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        FailToOpen(path, SystemErrorText(EISDIR));
    HANDLE handle = CreateFileW(
        file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        FailToOpen(path, WindowsErrorText(GetLastError()));
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info)
        || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        CloseHandle(handle);
        FailToOpen(path, kNotRegularFileText);
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        FailToOpen(path, SystemErrorText(errno));
    }
    m_file = _fdopen(fd, "rb");
    if (!m_file) {
        const int error = errno;
        _close(fd);
        FailToOpen(path, SystemErrorText(error));
    }
    m_size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
}

void ExtractFile::CheckUnchanged() const { }

} // namespace tbdm
