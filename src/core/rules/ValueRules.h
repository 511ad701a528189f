#pragma once

#include "core/messages/ProblemKind.h"
#include "core/messages/Text.h"
#include "core/rules/Clock.h"
#include "core/rules/PlainShapes.h"
#include "core/rules/RegionalSettings.h"
#include "core/schema/FieldSchema.h"

#include <optional>
#include <span>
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

// Settles some values before their rule, making what the rule would: a value it gives is
// taken as it is, into kept where it is made anew; nothing leaves the value to its rule.
// PlainShapeValue is the conversion's own; one that never settles anything takes every value
// through the full rules.
using ValueShortcut = std::optional<std::string_view> (*)(
    std::string_view value, char code, char decimalSymbol, std::span<char, 32> kept);

// Trims the value and applies the rule of its field's type code. A rejected value throws
// UserError with the complete value error (a ClassifiedError that names its kind).
NormalisedValue NormaliseValue(const ValueAt& at, const ValueRuleContext& context, ValueScratch& scratch,
    ValueShortcut shortcut = PlainShapeValue);

// The verdict alone, for a run whose output nobody keeps: throws the same error for a
// rejected value and makes nothing.
void CheckValueRule(
    const ValueAt& at, const ValueRuleContext& context, ValueShortcut shortcut = PlainShapeValue);

// The verdict without its message: the kind of problem of a rejected value, nothing for an
// accepted one. Throws nothing and makes nothing, so a full check that only counts a problem
// pays for it what it pays for a good value.
std::optional<ProblemKind> JudgeValue(
    const ValueAt& at, const ValueRuleContext& context, ValueShortcut shortcut = PlainShapeValue);

// Whether the rule of a one-letter type code can reject a value at all: free text and the
// codes whose rule keeps, rewrites or empties a value never do, so that a verdict alone
// needs no rule for them.
bool RuleMayReject(char code);

// The last line of the value error of a value JudgeValue rejected as kind, the one that names
// the field and the value: what a full check lists, made without the rest of the message.
Text ValueErrorLine(ProblemKind kind, const ValueAt& at);

} // namespace tbdm
