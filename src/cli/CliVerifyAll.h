#pragma once

#include "cli/CliOptions.h"

#include <ostream>
#include <span>
#include <string_view>

namespace tbdm::cli {

// True when the arguments after "verify" ask for the full report.
bool AsksForFullReport(std::span<const std::string_view> verifyArgs);

// verify --all [--format text|json|csv] [--limit N] [-o REPORT] EXTRACT: lists every problem
// of the extract and writes no output. Exit 0 without problems, 1 with any, 2 on misuse.
int RunVerifyAll(std::span<const std::string_view> verifyArgs, const CliOptions& options, std::ostream& out,
    std::ostream& err);

} // namespace tbdm::cli
