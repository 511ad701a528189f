#pragma once

#include "cli/CliOptions.h"

#include <ostream>
#include <span>
#include <string_view>

namespace tbdm::cli {

// explain CODE: what a problem code means and how to fix it; explain --all: the whole
// catalogue as Markdown (docs/problem-codes.md). An unknown code is a usage error.
int RunExplain(
    std::span<const std::string_view> args, const CliOptions& options, std::ostream& out, std::ostream& err);

} // namespace tbdm::cli
