#include "core/io/FileReplacement.h"
#include "core/io/SystemErrorsWindows.h"
#include "core/io/TemporaryFiles.h"
#include "core/io/TemporaryFilesWindows.h"
#include "core/messages/UserError.h"
#include "core/platform/FolderSeparators.h"
#include "core/platform/WideText.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

namespace tbdm {
namespace {

// The folder part of a path, with its separator; empty for a bare name.
std::string FolderOf(const std::string& path)
{
    const auto separator = path.find_last_of(FolderSeparators());
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

// The system's error number, or 0 when every byte was written.
DWORD WriteFully(HANDLE handle, std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), std::size_t{1} << 30));
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data(), chunk, &written, nullptr))
            return GetLastError();
        bytes.remove_prefix(written);
    }
    return 0;
}

// Writes beside the target and replaces it, or stages elsewhere and copies in place.
class WindowsReplacement final : public FileReplacement {
public:
    explicit WindowsReplacement(const std::string& path);
    ~WindowsReplacement() override
    {
        Discard();
    }

    void WriteAll(std::string_view bytes) override;

private:
    void OpenExistingTarget();
    void CreateTemporary();
    void Stage();
    void CommitByRename() override;
    bool TryLockTarget() override;
    int MeasureInPlace(std::uint64_t& targetSize, std::uint64_t& stagedSize) override;
    int ReserveTarget(std::uint64_t oldSize, std::uint64_t newSize) override;
    int CopyStagedToTarget() override;
    int SetTargetLength(std::uint64_t size) override;
    int FlushTarget() override;
    int CloseInPlace() override;
    [[noreturn]] void FailWithSystemError(int systemError) override;
    void Discard() noexcept override;

    HANDLE m_handle = nullptr;
    HANDLE m_targetHandle = nullptr;
};

WindowsReplacement::WindowsReplacement(const std::string& path)
    : FileReplacement(path, path)
{
    const DWORD attributes = GetFileAttributesW(WideFromUtf8(m_target).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            FailNotRegular(true);
        OpenExistingTarget();
    }
    if (m_method == ReplaceMethod::InPlace)
        Stage();
    else
        CreateTemporary();
}

// Opened without sharing: a file in use by another program fails here, as a plain replace
// would, and so does one the user may not write. Judged on the open handle: a device or a
// pipe is no file to replace.
void WindowsReplacement::OpenExistingTarget()
{
    HANDLE target
        = CreateFileW(WideFromUtf8(m_target).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (target == INVALID_HANDLE_VALUE)
        FailWithSystemError(static_cast<int>(GetLastError()));
    m_targetHandle = target;
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(target) != FILE_TYPE_DISK || !GetFileInformationByHandle(target, &info))
        FailNotRegular(false);
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        FailNotRegular(true);
    m_targetExisted = true;
    // A replace by rename would split the other hard links off.
    if (info.nNumberOfLinks > 1)
        m_method = ReplaceMethod::InPlace;
}

void WindowsReplacement::CreateTemporary()
{
    TemporaryFile file = CreateTemporaryFile(FolderOf(m_target));
    if (!file.handle) {
        // A folder closed to new files still lets a writable file be replaced in place.
        if (m_targetExisted && file.error == ERROR_ACCESS_DENIED) {
            m_method = ReplaceMethod::InPlace;
            Stage();
            return;
        }
        FailWithSystemError(file.error);
    }
    m_handle = file.handle;
    KeepTemporary(std::move(file.path));
    if (m_targetHandle) {
        CloseHandle(m_targetHandle);
        m_targetHandle = nullptr;
    }
}

void WindowsReplacement::Stage()
{
    const TemporaryFile file = CreateStagingFile();
    if (!file.handle)
        FailWithSystemError(file.error);
    m_handle = file.handle;
}

void WindowsReplacement::WriteAll(std::string_view bytes)
{
    if (const DWORD error = WriteFully(m_handle, bytes))
        FailWithSystemError(static_cast<int>(error));
}

void WindowsReplacement::CommitByRename()
{
    if (!FlushFileBuffers(m_handle))
        FailWithSystemError(static_cast<int>(GetLastError()));
    CloseHandle(m_handle);
    m_handle = nullptr;
    const std::wstring target = WideFromUtf8(m_target);
    const std::wstring temporary = WideFromUtf8(m_temporary);
    // ReplaceFile keeps the replaced file's attributes and security; a new file is moved.
    const BOOL replaced = m_targetExisted
        ? ReplaceFileW(
            target.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
        : MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
    if (!replaced)
        FailWithSystemError(static_cast<int>(GetLastError()));
    ForgetTemporary();
}

// The target is open without sharing, so no other program writes it meanwhile; the lock
// says so to any that shares it all the same.
bool WindowsReplacement::TryLockTarget()
{
    OVERLAPPED whole{};
    if (LockFileEx(m_targetHandle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
            &whole))
        return true;
    return GetLastError() != ERROR_LOCK_VIOLATION;
}

int WindowsReplacement::MeasureInPlace(std::uint64_t& targetSize, std::uint64_t& stagedSize)
{
    LARGE_INTEGER target{};
    LARGE_INTEGER staged{};
    if (!GetFileSizeEx(m_targetHandle, &target) || !GetFileSizeEx(m_handle, &staged))
        return static_cast<int>(GetLastError());
    targetSize = static_cast<std::uint64_t>(target.QuadPart);
    stagedSize = static_cast<std::uint64_t>(staged.QuadPart);
    return 0;
}

// The clusters of the new size are allocated before the first byte changes; the end of the
// file stays where it is. Where the file system cannot allocate ahead (Wine, some shares),
// moving the end of a growing file out to its new size takes the room instead.
int WindowsReplacement::ReserveTarget(std::uint64_t oldSize, std::uint64_t newSize)
{
    FILE_ALLOCATION_INFO allocation{};
    allocation.AllocationSize.QuadPart = static_cast<LONGLONG>(newSize);
    if (SetFileInformationByHandle(m_targetHandle, FileAllocationInfo, &allocation, sizeof allocation))
        return 0;
    const DWORD error = GetLastError();
    if (error != ERROR_CALL_NOT_IMPLEMENTED && error != ERROR_NOT_SUPPORTED && error != ERROR_INVALID_FUNCTION
        && error != ERROR_INVALID_PARAMETER)
        return static_cast<int>(error);
    return newSize > oldSize ? SetTargetLength(newSize) : 0;
}

int WindowsReplacement::CopyStagedToTarget()
{
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(m_handle, start, nullptr, FILE_BEGIN)
        || !SetFilePointerEx(m_targetHandle, start, nullptr, FILE_BEGIN))
        return static_cast<int>(GetLastError());
    std::string block(kReplaceBlockSize, '\0');
    DWORD got = 0;
    do {
        if (!ReadFile(m_handle, block.data(), static_cast<DWORD>(block.size()), &got, nullptr))
            return static_cast<int>(GetLastError());
        if (const DWORD error = WriteFully(m_targetHandle, {block.data(), got}))
            return static_cast<int>(error);
    } while (got > 0);
    return 0;
}

int WindowsReplacement::SetTargetLength(std::uint64_t size)
{
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(size);
    if (!SetFilePointerEx(m_targetHandle, end, nullptr, FILE_BEGIN) || !SetEndOfFile(m_targetHandle))
        return static_cast<int>(GetLastError());
    return 0;
}

int WindowsReplacement::FlushTarget()
{
    return FlushFileBuffers(m_targetHandle) ? 0 : static_cast<int>(GetLastError());
}

int WindowsReplacement::CloseInPlace()
{
    CloseHandle(m_targetHandle);
    m_targetHandle = nullptr;
    CloseHandle(m_handle);
    m_handle = nullptr;
    return 0;
}

void WindowsReplacement::FailWithSystemError(int systemError)
{
    FailWithText(WindowsErrorText(static_cast<DWORD>(systemError)));
}

void WindowsReplacement::Discard() noexcept
{
    for (HANDLE* handle : {&m_handle, &m_targetHandle}) {
        if (*handle) {
            CloseHandle(*handle);
            *handle = nullptr;
        }
    }
    if (!m_temporary.empty())
        DeleteFileW(WideFromUtf8(m_temporary).c_str());
    ForgetTemporary();
}

} // namespace

std::unique_ptr<FileReplacement> StartFileReplacement(const std::string& path)
{
    return std::make_unique<WindowsReplacement>(path);
}

} // namespace tbdm
