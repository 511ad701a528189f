#pragma once

#include "cli/CliOptions.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string_view>

namespace tbdm::cli {

// The form named on the command line, matched as an extract's FORM line is; when there is
// none, says so on err.
std::optional<std::uint8_t> FindFormNumber(std::string_view formName, std::ostream& err);

// forms, fields FORM, template FORM SELECTION [-o FILE] [--csv]: args are those after the
// command's name.
int RunForms(
    std::span<const std::string_view> args, const CliOptions& options, std::ostream& out, std::ostream& err);
int RunFields(
    std::span<const std::string_view> args, const CliOptions& options, std::ostream& out, std::ostream& err);
int RunTemplate(
    std::span<const std::string_view> args, const CliOptions& options, std::ostream& out, std::ostream& err);

} // namespace tbdm::cli
