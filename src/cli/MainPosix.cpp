/*
 * Starts the tool on POSIX systems, with a progress line only when standard error is a terminal.
 */
#include "cli/Program.h"

#include <string>
#include <vector>

#include <unistd.h>

int main(int argc, char* argv[])
{
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const bool terminal = isatty(STDERR_FILENO) != 0;
    return tbdm::cli::RunProgram(
        arguments, terminal ? tbdm::cli::ProgressLine::OnTerminal : tbdm::cli::ProgressLine::Hidden);
}
