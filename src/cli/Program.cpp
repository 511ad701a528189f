/*
 * Routes standard output through a buffered descriptor writer, marks the streams a person reads,
 * runs the command line, and turns a failed write into the exit code.
 */
#include "cli/Program.h"

#include "cli/Cli.h"
#include "cli/StandardOutput.h"
#include "cli/TerminalDescriptor.h"
#include "cli/TerminalText.h"

#include <iostream>
#include <string_view>

namespace tbdm::cli {
namespace {

// The same number on every system.
constexpr int kStandardOutputDescriptor = 1;

} // namespace

int RunProgram(const std::vector<std::string>& arguments, ProgressLine stderrProgress)
{
    std::ios::sync_with_stdio(false);
    FileDescriptorOutput standardOutput(kStandardOutputDescriptor);
    std::ostream out(&standardOutput);
    // The marks decide whether control bytes in values are escaped on that stream; standard error
    // is marked by the progress choice, not by probing it again.
    if (IsTerminalDescriptor(kStandardOutputDescriptor))
        MarkAsTerminal(out);
    if (stderrProgress != ProgressLine::Hidden)
        MarkAsTerminal(std::cerr);
    const std::vector<std::string_view> args(arguments.begin(), arguments.end());
    const int exitCode = RunCli(args, out, std::cerr, stderrProgress);
    return FinishStandardOutput(out, standardOutput, std::cerr, exitCode);
}

} // namespace tbdm::cli
