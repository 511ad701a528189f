#pragma once

namespace tbdm::cli {

// Whether long runs keep a progress line on standard error: only when it is a terminal,
// where the line is rewritten in place; a file or a pipe would keep every version of it. A
// console that follows no terminal sequences (Windows before 10, Wine's) has the line
// cleared with blanks, where a terminal is told to erase it.
enum class ProgressLine { Hidden, OnTerminal, OnPlainConsole };

} // namespace tbdm::cli
