#pragma once

#include <optional>
#include <ostream>
#include <string_view>

namespace tbdm::cli {

int RunForms(std::ostream& out);
int RunFields(std::string_view formName, std::ostream& out, std::ostream& err);
int RunTemplate(std::string_view formName, std::string_view selection,
    const std::optional<std::string_view>& outputFile, std::ostream& out, std::ostream& err);

} // namespace tbdm::cli
