#pragma once

#include "cli/CliOutput.h"
#include "cli/ProgressLine.h"

#include <ostream>
#include <span>
#include <string_view>

namespace tbdm::cli {

// Runs one command of the headless tool; args exclude the program's own name.
// Returns the process exit code. With ProgressLine::OnTerminal, long runs keep a progress line
// on err (meant for a terminal).
int RunCli(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
    ProgressLine progressLine = ProgressLine::Hidden);

} // namespace tbdm::cli
