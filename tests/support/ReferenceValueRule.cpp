/*
 * Runs NormaliseValue on one raw line for the field at schemaIndex and stores the result into the
 * record.
 */
#include "support/ReferenceValueRule.h"

namespace tbdm {

void ApplyValueRule(std::string_view rawLine, long long recordNumber, long long position,
    std::size_t schemaIndex, const std::vector<Field>& fields, std::vector<std::string>& recordValues,
    int tinTypeIndex, const ValueRuleContext& context)
{
    ValueScratch scratch;
    const NormalisedValue result
        = NormaliseValue({rawLine, recordNumber, position, fields[schemaIndex]}, context, scratch);
    const std::string value(result.value);
    const std::string tinType(result.tinType);
    recordValues[schemaIndex] = value;
    // The TIN type is stored only when the rule gave one and tinTypeIndex names a slot of the
    // record; -1 or an index past the end leaves the record unchanged there.
    if (!tinType.empty() && tinTypeIndex >= 0 && static_cast<std::size_t>(tinTypeIndex) < recordValues.size())
        recordValues[static_cast<std::size_t>(tinTypeIndex)] = tinType;
}

} // namespace tbdm
