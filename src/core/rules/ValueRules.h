#pragma once

#include "core/rules/Clock.h"
#include "core/rules/RegionalSettings.h"
#include "core/schema/FieldSchema.h"

#include <string>
#include <string_view>
#include <vector>

namespace tbdm {

// What every value of one conversion run shares.
struct ValueRuleContext {
    std::string_view extractPath;
    RegionalSettings regional;
    const Clock& clock;
};

// One value of an extract: the line as the file holds it, its record (from 1), its position
// within the record (from 0) and the field it goes to.
struct ValueAt {
    std::string_view rawLine;
    long long recordNumber;
    long long position;
    const Field& field;
};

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

// FastFirst settles the common shapes of a value (nothing, plain digits, digits with one
// decimal symbol) without the readers; FullReadersOnly takes every value through them, with
// the same verdict and text, for comparing the two.
enum class RulePath { FastFirst, FullReadersOnly };

// Trims the value and applies the rule of its field's type code. A rejected value throws
// UserError with the complete value error (a ClassifiedError that names its kind).
NormalisedValue NormaliseValue(const ValueAt& at, const ValueRuleContext& context, ValueScratch& scratch,
    RulePath path = RulePath::FastFirst);

// The verdict alone, for a run whose output nobody keeps: throws the same error for a
// rejected value and makes nothing.
void CheckValueRule(const ValueAt& at, const ValueRuleContext& context, RulePath path = RulePath::FastFirst);

} // namespace tbdm
