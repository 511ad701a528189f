#include "cli/Program.h"
#include "core/platform/WideText.h"

#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

// Templates carry their own CR LF; text mode would double the CR. The progress line erases
// itself with a terminal sequence where the console agrees to follow them, with blanks where
// it refuses (Windows before 10, Wine's console).
tbdm::cli::ProgressLine PrepareStandardStreams()
{
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    if (_isatty(_fileno(stderr)) == 0)
        return tbdm::cli::ProgressLine::Hidden;
    HANDLE console = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (GetConsoleMode(console, &mode) && SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING))
        return tbdm::cli::ProgressLine::OnTerminal;
    return tbdm::cli::ProgressLine::OnPlainConsole;
}

} // namespace

// The arguments as UTF-16, so that a file name outside the ANSI code page reaches us whole;
// inside, every path is UTF-8.
int wmain(int argc, wchar_t* argv[])
{
    const tbdm::cli::ProgressLine progress = PrepareStandardStreams();
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(tbdm::Utf8FromWide(argv[i]));
    return tbdm::cli::RunProgram(arguments, progress);
}
