#pragma once

#include "cli/ProgressLine.h"
#include "core/extract/ConversionRun.h"

#include <ostream>
#include <string_view>

namespace tbdm::cli {

// The threads every conversion and check of this invocation uses (--threads); the number of
// cores until set.
void UseThreads(std::size_t threads);
ConversionSettings CliConversionSettings(const Clock& clock);

// Checks and converts an extract without writing anything; prints the verification summary.
int RunVerify(std::string_view extract, std::ostream& out, std::ostream& err, ProgressLine progressLine);

// Converts an extract, saves the output and its folder for Tabrix; prints the instructions.
int RunConvert(std::string_view extract, std::ostream& out, std::ostream& err, ProgressLine progressLine);

} // namespace tbdm::cli
