#pragma once

#include "core/messages/ProblemKind.h"

#include <optional>
#include <string_view>

namespace tbdm {

// Where a social security number stands: on a W-2 an employee's SSN is required, elsewhere
// an ITIN serves as well.
enum class SsnUse { AnyTin, EmployeeOnW2 };

// What is wrong with nine digits taken as an SSN that no authority gives out; nothing for a
// number that may be real. digits: exactly nine decimal digits.
std::optional<ProblemKind> SsnFinding(std::string_view digits, SsnUse use);

// EinPrefix for nine digits whose first two the IRS never assigns to an EIN.
std::optional<ProblemKind> EinFinding(std::string_view digits);

} // namespace tbdm
