#pragma once

#include "cli/CliOptions.h"

#include <ostream>
#include <span>
#include <string_view>

namespace tbdm::cli {

// Checks and converts an extract without writing anything; prints the verification summary.
int VerifyExtract(std::string_view extract, const CliOptions& options, std::ostream& out, std::ostream& err);

// verify EXTRACT and convert EXTRACT: args are those after the command's name. convert saves the
// output and its folder for Tabrix and prints the instructions.
int RunVerify(
    std::span<const std::string_view> args, const CliOptions& options, std::ostream& out, std::ostream& err);
int RunConvert(
    std::span<const std::string_view> args, const CliOptions& options, std::ostream& out, std::ostream& err);

} // namespace tbdm::cli
