#include "core/io/TemporaryFilesWindows.h"
#include "core/io/TemporaryFiles.h"
#include "core/io/TemporarySlots.h"
#include "core/platform/FolderSeparators.h"
#include "core/platform/WideText.h"

#include <windows.h>

#include <atomic>

namespace tbdm {
namespace {

TemporarySlots<wchar_t> registeredPaths{};

// While a StopSignalsDeferred lives, the console's event waits for the last one to end.
std::atomic<int> deferringStops{0};
HANDLE stopsResumed = CreateEventW(nullptr, TRUE, TRUE, nullptr);

// Runs on its own thread when the console is interrupted or closed; the default handler then
// ends the program. A file still open is deleted as soon as the program's handles close.
BOOL WINAPI RemoveRegisteredOnConsoleEvent(DWORD)
{
    if (deferringStops.load() > 0)
        WaitForSingleObject(stopsResumed, INFINITE);
    for (auto& slot : registeredPaths) {
        if (const wchar_t* path = slot.load())
            DeleteFileW(path);
    }
    return FALSE;
}

void InstallSignalCleanup()
{
    static const bool installed = SetConsoleCtrlHandler(RemoveRegisteredOnConsoleEvent, TRUE) != 0;
    static_cast<void>(installed);
}

// A name in folder, which may be empty (the current folder) or end with its separator.
std::string InFolder(const std::string& folder, std::string_view name)
{
    std::string path = folder;
    if (!path.empty() && path.find_last_of(FolderSeparators()) != path.size() - 1)
        path.push_back('\\');
    return path.append(name);
}

std::string Narrow(const wchar_t* name)
{
    std::string result;
    for (; *name; ++name)
        result.push_back(*name < 128 ? static_cast<char>(*name) : '?');
    return result;
}

// A file of the pattern goes only when no program holds it open: a run keeps its temporary
// file open until it is renamed, and an open without sharing fails while it does.
void RemoveAbandonedTemporaries(const std::string& folder)
{
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(WideFromUtf8(InFolder(folder, ".tbdm-*.tmp")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        if (!IsTemporaryFileName(Narrow(found.cFileName)))
            continue;
        const std::wstring path = WideFromUtf8(InFolder(folder, Narrow(found.cFileName)));
        HANDLE file = CreateFileW(path.c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
            FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

} // namespace

namespace {

struct NewFileMode {
    // Where, with its separator, or empty for the current folder.
    std::wstring folder;
    DWORD access = 0;
    DWORD share = 0;
    DWORD flags = 0;
};

// Tries fresh names until one is new; the file's path is its name alone.
TemporaryFile CreateWithFreshName(const NewFileMode& mode)
{
    TemporaryFile file;
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        std::string name = RandomTemporaryName();
        HANDLE handle = CreateFileW((mode.folder + WideFromUtf8(name)).c_str(), mode.access, mode.share,
            nullptr, CREATE_NEW, mode.flags, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            file.handle = handle;
            file.path = std::move(name);
            return file;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            file.error = static_cast<int>(error);
            return file;
        }
    }
    file.error = ERROR_FILE_EXISTS;
    return file;
}

} // namespace

TemporaryFile CreateTemporaryFile(const std::string& folder)
{
    RemoveAbandonedTemporaries(folder);
    TemporaryFile file = CreateWithFreshName({WideFromUtf8(InFolder(folder, "")),
        GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_DELETE, FILE_ATTRIBUTE_NORMAL});
    if (file.handle)
        file.path = InFolder(folder, file.path);
    return file;
}

TemporaryFile CreateStagingFile()
{
    wchar_t folder[MAX_PATH + 1] = {};
    if (GetTempPathW(MAX_PATH + 1, folder) == 0) {
        TemporaryFile file;
        file.error = static_cast<int>(GetLastError());
        return file;
    }
    TemporaryFile file = CreateWithFreshName(
        {folder, GENERIC_READ | GENERIC_WRITE, 0, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE});
    file.path.clear();
    return file;
}

int RegisterTemporary(const std::string& path)
{
    InstallSignalCleanup();
    const std::wstring wide = WideFromUtf8(path);
    return TakeSlot(registeredPaths, std::wstring_view(wide));
}

void UnregisterTemporary(int slot)
{
    ReleaseSlot(registeredPaths, slot);
}

StopSignalsDeferred::StopSignalsDeferred()
{
    InstallSignalCleanup();
    if (++deferringStops == 1)
        ResetEvent(stopsResumed);
}

StopSignalsDeferred::~StopSignalsDeferred()
{
    if (--deferringStops == 0)
        SetEvent(stopsResumed);
}

} // namespace tbdm
