#pragma once

#include <ostream>
#include <string_view>

namespace tbdm::cli {

int RunForms(std::ostream& out);
int RunFields(std::string_view formName, std::ostream& out, std::ostream& err);

} // namespace tbdm::cli
