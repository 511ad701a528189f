#pragma once

#include "cli/ProgressLine.h"

#include "core/messages/Text.h"
#include "core/messages/UserError.h"

#include <ostream>
#include <span>
#include <string_view>

namespace tbdm::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Runs one command of the headless tool; args exclude the program's own name.
// Returns the process exit code. With ProgressLine::OnTerminal, long runs keep a progress line
// on err (meant for a terminal).
int RunCli(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
    ProgressLine progressLine = ProgressLine::Hidden);

// A message as the desktop error box would show it, CR LF printed as a newline.
void PrintMessage(std::ostream& stream, std::string_view message);
void PrintMessage(std::ostream& stream, const Text& message);
// The same with the final period the error box adds.
void PrintErrorBox(std::ostream& stream, std::string_view message);
// A failure's message, its paths and values told apart for a console.
void PrintErrorBox(std::ostream& stream, const UserError& error);

} // namespace tbdm::cli
