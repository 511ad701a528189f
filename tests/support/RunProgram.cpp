/*
 * Starts a program as a separate process with its output and error streams sent to files in a
 * fresh TempDir and no input. It waits for the program to end, then returns the exit code with
 * both files' bytes. On Windows the program starts through CreateProcessW with each argument
 * quoted into one UTF-16 command line; elsewhere through fork and execv. BuildProgram finds other
 * programs of the build from the running test's own path.
 */
#include "RunProgram.h"

#include "TempDir.h"
#include "core/io/Utf8Path.h"

#include <filesystem>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace tbdm::test {

#ifdef _WIN32

namespace {

HANDLE CreateOutputFile(const std::string& path)
{
    // Inheritable, so the child can take it as a standard handle; CREATE_ALWAYS starts the file
    // empty.
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    return CreateFileW(PathFromUtf8(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
        FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    const TempDir dir;
    std::wstring commandLine = L"\"" + PathFromUtf8(program).wstring() + L"\"";
    for (const std::string& argument : arguments)
        commandLine += L" \"" + PathFromUtf8(argument).wstring() + L"\"";
    HANDLE out = CreateOutputFile(dir.File("out"));
    HANDLE err = CreateOutputFile(dir.File("err"));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = INVALID_HANDLE_VALUE;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
        nullptr, nullptr, &startup, &process);
    // The parent's copies are closed whether or not the child started; a started child keeps its
    // inherited ones.
    CloseHandle(out);
    CloseHandle(err);
    if (!started)
        throw std::runtime_error("cannot start " + program);
    // Waits without a limit, so a program that never ends hangs the test.
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Both files are read before the TempDir and its files are removed on return.
    return {static_cast<int>(exitCode), ReadFileBytes(dir.File("out")), ReadFileBytes(dir.File("err"))};
}

std::string BuildProgram(const std::string& relativePath)
{
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return Utf8FromPath(
        (std::filesystem::path(self).parent_path() / PathFromUtf8(relativePath)).lexically_normal());
}

#else

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    const TempDir dir;
    const std::string outPath = dir.File("out");
    const std::string errPath = dir.File("err");
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        // Runs only in the child: it opens the files, points descriptors 0, 1 and 2 at them, then
        // replaces the process image.
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int in = open("/dev/null", O_RDONLY);
        if (out < 0 || err < 0 || in < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(126);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal gives -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFileBytes(outPath), ReadFileBytes(errPath)};
}

std::string BuildProgram(const std::string& relativePath)
{
    // Reads the running executable's path through /proc.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    return (self.parent_path() / relativePath).lexically_normal().string();
}

#endif

} // namespace tbdm::test
