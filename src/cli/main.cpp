#include "Cli.h"
#include "StandardOutput.h"

#include <iostream>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#define STDOUT_FILENO 1
#else
#include <unistd.h>
#endif

namespace {

// Progress lines are for a person watching, never for a file or a pipe.
bool StderrIsTerminal()
{
#ifdef _WIN32
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(STDERR_FILENO) != 0;
#endif
}

} // namespace

int main(int argc, char* argv[])
{
#ifdef _WIN32
    // Templates carry their own CR LF; text mode would double the CR.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    std::ios::sync_with_stdio(false);
    tbdm::cli::FileDescriptorOutput standardOutput(STDOUT_FILENO);
    std::ostream out(&standardOutput);
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const int exitCode = tbdm::cli::RunCli(args, out, std::cerr,
        StderrIsTerminal() ? tbdm::cli::ProgressLine::OnTerminal : tbdm::cli::ProgressLine::Hidden);
    return tbdm::cli::FinishStandardOutput(out, standardOutput, std::cerr, exitCode);
}
