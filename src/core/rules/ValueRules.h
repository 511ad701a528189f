#pragma once

#include "rules/Clock.h"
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
void ApplyValueRule(std::string_view rawLine, long long recordNumber, long long position,
    std::size_t schemaIndex, const std::vector<Field>& fields, std::vector<std::string>& recordValues,
    int tinTypeIndex, const ValueRuleContext& context);

// Room for the normalised texts that are neither the value itself nor a constant, kept by
// the caller so that it is reused from value to value.
struct ValueScratch {
    std::string text;
    char amount[32] = {};
};

// What a rule made of a value: views into the raw line, a constant or the scratch, valid
// until either changes. tinType is the TIN type the "N" rule derived, or empty.
struct NormalisedValue {
    std::string_view value;
    std::string_view tinType;
};

// ApplyValueRule giving the results as views instead of storing them.
NormalisedValue NormaliseValue(std::string_view rawLine, long long recordNumber, long long position,
    const Field& field, const ValueRuleContext& context, ValueScratch& scratch);

// The verdict of ApplyValueRule alone, for a run whose output nobody keeps: throws the same
// error for a rejected value and stores nothing.
void CheckValueRule(std::string_view rawLine, long long recordNumber, long long position, const Field& field,
    const ValueRuleContext& context);

} // namespace tbdm
