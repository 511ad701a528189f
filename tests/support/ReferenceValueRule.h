#pragma once

#include "core/rules/ValueRules.h"

#include <string>
#include <vector>

namespace tbdm {

// The value rule the conversion runs, with its result stored into a record of every field:
// at recordValues[schemaIndex], and for "N" the derived TIN type at tinTypeIndex unless that
// is -1. A rejected value changes nothing and throws. Tests state a record and its values
// side by side with it.
void ApplyValueRule(std::string_view rawLine, long long recordNumber, long long position,
    std::size_t schemaIndex, const std::vector<Field>& fields, std::vector<std::string>& recordValues,
    int tinTypeIndex, const ValueRuleContext& context);

} // namespace tbdm
