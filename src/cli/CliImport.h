#pragma once

#include "cli/CliOptions.h"

#include <ostream>
#include <span>
#include <string_view>

namespace tbdm::cli {

// import FORM DATA.csv [-o EXTRACT] [--delimiter ,|;|tab] [--encoding utf-8|windows-1252]
// [--header-row N] [--map MAPFILE] [--ignore-unknown] [--verify] [--force]: args are those after
// the command's name.
int RunImport(
    std::span<const std::string_view> args, const CliOptions& options, std::ostream& out, std::ostream& err);

} // namespace tbdm::cli
