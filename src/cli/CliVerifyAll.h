#pragma once

#include "cli/CliOptions.h"

#include <ostream>
#include <span>
#include <string_view>

namespace tbdm::cli {

// True when the arguments after "verify" ask for the full report.
bool AsksForFullReport(std::span<const std::string_view> verifyArgs);

// verify --all [--format text|json|csv] [--limit N] [--fail-on warning|notice]
// [--ignore CODE[,CODE]] [-o REPORT] [--totals TOTALS.csv] EXTRACT: lists every finding of the
// extract and its control totals, and writes no output. Exit 1 with any error (or any finding as grave as
// --fail-on asks), 0 otherwise, 2 on misuse.
int RunVerifyAll(std::span<const std::string_view> verifyArgs, const CliOptions& options, std::ostream& out,
    std::ostream& err);

} // namespace tbdm::cli
