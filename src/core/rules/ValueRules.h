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
void ApplyValueRule(std::string_view rawLine, long long recordNumber, long long position,
    std::size_t schemaIndex, const std::vector<Field>& fields, std::vector<std::string>& recordValues,
    int tinTypeIndex, const ValueRuleContext& context);

// Takes the normalised text of each accepted value as a rule produces it, for a caller that
// writes it on at once. A view is valid only during the call.
class ValueReceiver {
public:
    virtual ~ValueReceiver() = default;
    // The value of the field the rule was applied to.
    virtual void Value(std::string_view normalised) = 0;
    // The TIN type the "N" rule derived, for the record's TIN type column.
    virtual void TinType(std::string_view tinType) = 0;
};

// ApplyValueRule handing the results to receiver instead of storing them.
void ApplyValueRule(std::string_view rawLine, long long recordNumber, long long position, const Field& field,
    const ValueRuleContext& context, ValueReceiver& receiver);

// The verdict of ApplyValueRule alone, for a run whose output nobody keeps: throws the same
// error for a rejected value and stores nothing.
void CheckValueRule(std::string_view rawLine, long long recordNumber, long long position, const Field& field,
    const ValueRuleContext& context);

} // namespace tbdm
