#pragma once

#include "core/findings/AmountScan.h"
#include "core/messages/ProblemKind.h"
#include "core/rules/Clock.h"
#include "core/rules/RegionalSettings.h"

#include <cstdint>
#include <optional>
#include <string_view>

// What the full check notes of single values the rules accept: changes the rules make without
// a word, and values a filing format cannot carry. Each takes the value as the file holds it.
namespace tbdm {

// The largest amount a form's filing format carries, in units of 1/10000 as ParseCurrency
// gives them; none for the forms filed in a format without that limit.
std::optional<std::int64_t> LargestFiledAmount(std::string_view formName);

// For an amount field of type code "C" or "c" whose value the rule accepts.
std::optional<ProblemKind> AmountFinding(
    std::string_view rawValue, char code, char decimalSymbol, std::optional<std::int64_t> largest);

// The same for an amount ScanSimpleAmount cannot read.
std::optional<ProblemKind> UnscannedAmountFinding(
    std::string_view rawValue, char code, char decimalSymbol, std::optional<std::int64_t> largest);

// The same verdicts for an amount read in one pass, in the same order.
inline std::optional<ProblemKind> ScannedAmountFinding(
    const ScannedAmount& amount, char code, std::optional<std::int64_t> largest)
{
    constexpr std::int64_t kCent = 100; // in units of 1/10000
    if (code == 'c' && amount.minus && amount.units != 0)
        return ProblemKind::MinusDropped;
    if (amount.units % kCent != 0)
        return ProblemKind::AmountBeyondCents;
    if (largest && amount.units > *largest)
        return ProblemKind::AmountTooLarge;
    return std::nullopt;
}

// The same with the value already read by ScanSimpleAmount (RecordAmounts); inline, since
// nearly every amount of a full check is judged here.
inline std::optional<ProblemKind> AmountFinding(std::string_view rawValue,
    const std::optional<ScannedAmount>& simple, char code, char decimalSymbol,
    std::optional<std::int64_t> largest)
{
    if (simple)
        return ScannedAmountFinding(*simple, code, largest);
    return UnscannedAmountFinding(rawValue, code, decimalSymbol, largest);
}

// A value the date rule of a date that is not required cannot read, and so leaves empty;
// zeros alone, which programs write for "no date", are meant to be empty.
bool IsDateLeftEmpty(std::string_view rawValue, const RegionalSettings& regional, const Clock& clock);

// An indicator set as the indicator rule reads it ("X", Yes, True, 1 ...).
bool IsIndicatorSet(std::string_view rawValue);

// A two-letter USPS code of a state, DC, a territory or a military post, in any case; an
// empty value is none but needs no code.
bool IsStateCodeOrEmpty(std::string_view rawValue);
// 12345, 12345-6789, 123456789, or empty.
bool IsZipCodeOrEmpty(std::string_view rawValue);
// Four digits, or empty.
bool IsZipExtensionOrEmpty(std::string_view rawValue);

// No byte past ASCII: what nearly every value and every chunk of an extract is, told eight
// bytes at a time.
bool IsAscii(std::string_view text);

// Bytes past ASCII that all form valid UTF-8 sequences: a text written in UTF-8 rather than
// Windows-1252, where such pairs are rare letters run together.
bool LooksLikeUtf8(std::string_view rawValue);

} // namespace tbdm
