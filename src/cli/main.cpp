#include "cli/Cli.h"
#include "cli/StandardOutput.h"
#include "core/platform/WideText.h"

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#define STDOUT_FILENO 1
#else
#include <unistd.h>
#endif

namespace {

// Progress lines are for a person watching, never for a file or a pipe.
int Run(const std::vector<std::string>& arguments, bool stderrIsTerminal)
{
    std::ios::sync_with_stdio(false);
    tbdm::cli::FileDescriptorOutput standardOutput(STDOUT_FILENO);
    std::ostream out(&standardOutput);
    const std::vector<std::string_view> args(arguments.begin(), arguments.end());
    const int exitCode = tbdm::cli::RunCli(args, out, std::cerr,
        stderrIsTerminal ? tbdm::cli::ProgressLine::OnTerminal : tbdm::cli::ProgressLine::Hidden);
    return tbdm::cli::FinishStandardOutput(out, standardOutput, std::cerr, exitCode);
}

} // namespace

#ifdef _WIN32

// The arguments as UTF-16, so that a file name outside the ANSI code page reaches us whole;
// inside, every path is UTF-8.
int wmain(int argc, wchar_t* argv[])
{
    // Templates carry their own CR LF; text mode would double the CR.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // The progress line rewrites itself with a terminal sequence, which a console must be told to
    // follow.
    HANDLE console = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (GetConsoleMode(console, &mode))
        SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(tbdm::Utf8FromWide(argv[i]));
    return Run(arguments, _isatty(_fileno(stderr)) != 0);
}

#else

int main(int argc, char* argv[])
{
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return Run(arguments, isatty(STDERR_FILENO) != 0);
}

#endif
