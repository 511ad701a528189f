#pragma once

#include <ostream>
#include <string_view>

namespace tbdm::cli {

// Every command with its arguments, as --help shows it.
std::string_view UsageText();

// Arguments that fit no command: the usage text on err; gives kExitUsage.
int UsageError(std::ostream& err);

} // namespace tbdm::cli
