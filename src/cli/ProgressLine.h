#pragma once

namespace tbdm::cli {

// Whether long runs keep a progress line on standard error: only when it is a terminal,
// where the line is rewritten in place; a file or a pipe would keep every version of it.
enum class ProgressLine { Hidden, OnTerminal };

} // namespace tbdm::cli
