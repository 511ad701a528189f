#pragma once

#include "rules/RegionalSettings.h"
#include "schema/FieldSchema.h"

#include <string>
#include <string_view>
#include <vector>

namespace tbdm {

// What every value of one conversion run shares.
struct ValueRuleContext {
    std::string_view extractPath;
    RegionalSettings regional;
    const Clock* clock = nullptr;
};

// Trims rawLine, applies the rule of the type code of fields[schemaIndex], and stores the
// result at recordValues[schemaIndex] (for "N" also the derived TIN type at tinTypeIndex,
// unless that is -1). recordNumber counts from 1, position (within the record) from 0.
// A rejected value changes nothing and throws UserError with the complete value error.
void ApplyValueRule(std::string_view rawLine, long long recordNumber, long long position, std::size_t schemaIndex,
                    const std::vector<Field>& fields, std::vector<std::string>& recordValues, int tinTypeIndex,
                    const ValueRuleContext& context);

} // namespace tbdm
