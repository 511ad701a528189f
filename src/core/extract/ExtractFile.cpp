#include "extract/ExtractFile.h"

#include "extract/ExtractMessages.h"
#include "io/SafeFileWriter.h"
#include "io/SystemErrors.h"
#include "io/Utf8Path.h"
#include "texts/UserError.h"

#include <cerrno>
#include <filesystem>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace tbdm {
namespace {

#ifdef _WIN32
// Opened with the wide call, so that any file name can be read; the error is the system's own.
std::FILE* OpenForReading(const std::string& path, const std::filesystem::path& file)
{
    HANDLE handle = CreateFileW(
        file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throw UserError(CannotOpenFileMessage(path, WindowsErrorText(GetLastError())));
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    std::FILE* opened = fd < 0 ? nullptr : _fdopen(fd, "rb");
    if (!opened) {
        if (fd < 0)
            CloseHandle(handle);
        else
            _close(fd);
        throw UserError(CannotOpenFileMessage(path, SystemErrorText(errno)));
    }
    return opened;
}
#else
std::FILE* OpenForReading(const std::string& path, const std::filesystem::path& file)
{
    std::FILE* opened = std::fopen(file.c_str(), "rb");
    if (!opened)
        throw UserError(CannotOpenFileMessage(path, SystemErrorText(errno)));
    return opened;
}
#endif

} // namespace

ExtractFile::ExtractFile(const std::string& path)
{
    const std::filesystem::path file = PathFromUtf8(path);
    m_file = OpenForReading(path, file);
    std::error_code ignored;
    const auto size = std::filesystem::file_size(file, ignored);
    m_size = ignored ? 0 : size;
}

ExtractFile::~ExtractFile()
{
    std::fclose(m_file);
}

} // namespace tbdm
