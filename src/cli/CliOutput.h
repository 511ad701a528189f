#pragma once

#include "core/messages/Text.h"
#include "core/messages/UserError.h"

#include <ostream>
#include <string_view>

namespace tbdm::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// A message as the desktop error box would show it, CR LF printed as a newline. On a stream
// marked as a terminal (TerminalText.h), the control bytes of values and paths are shown as
// escapes, so that no value can steer the screen, and a Text's Windows-1252 parts are shown
// as UTF-8; a file or a pipe gets the exact bytes.
void PrintMessage(std::ostream& stream, std::string_view message);
void PrintMessage(std::ostream& stream, const Text& message);
// The same with the final period the error box adds.
void PrintErrorBox(std::ostream& stream, std::string_view message);
// A failure's message, its paths and values told apart for a console.
void PrintErrorBox(std::ostream& stream, const UserError& error);

// Output written as it is, a report for example, its control bytes shown as escapes on a
// terminal.
void PrintReport(std::ostream& stream, std::string_view report);

// A command used wrongly, said in one line after the tool's name; gives kExitUsage.
int MisuseError(std::ostream& err, std::string_view reason);

} // namespace tbdm::cli
