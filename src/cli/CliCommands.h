#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>

namespace tbdm::cli {

// The form named on the command line, matched as an extract's FORM line is; when there is
// none, says so on err.
std::optional<std::uint8_t> FindFormNumber(std::string_view formName, std::ostream& err);

int RunForms(std::ostream& out);
int RunFields(std::string_view formName, std::ostream& out, std::ostream& err);
int RunTemplate(std::string_view formName, std::string_view selection,
    const std::optional<std::string_view>& outputFile, std::ostream& out, std::ostream& err);

} // namespace tbdm::cli
