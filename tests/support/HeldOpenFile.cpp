/*
 * Holds a file open on Windows. It opens the file unshared through an inheritable handle and
 * starts a suspended cmd.exe that inherits that handle, then closes its own copy. After that only
 * the child's handle keeps the file locked, until the destructor ends the child.
 */
#include "HeldOpenFile.h"

#include "core/io/Utf8Path.h"

#include <stdexcept>

#include <windows.h>

namespace tbdm::test {

HeldOpenFile::HeldOpenFile(const std::string& path)
{
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE file = CreateFileW(PathFromUtf8(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, &inherited,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot open the file to hold");
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(system) + L"\\cmd.exe\" /c exit";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
        CREATE_SUSPENDED | CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
    // Closed whether or not the child started; once it has started, the child's inherited copy
    // keeps the file held.
    CloseHandle(file);
    if (!started)
        throw std::runtime_error("cannot start the process that holds the file");
    CloseHandle(process.hThread);
    m_process = process.hProcess;
}

HeldOpenFile::~HeldOpenFile()
{
    TerminateProcess(m_process, 0);
    WaitForSingleObject(m_process, 10000);
    CloseHandle(m_process);
}

} // namespace tbdm::test
