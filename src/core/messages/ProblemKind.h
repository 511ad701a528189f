#pragma once

#include "core/messages/UserError.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace tbdm {

// What is wrong with an extract, one kind per value-error phrase and per structural failure,
// so that a full check can count and sort its problems; then what the full check alone finds
// in values the rules accept (FindingCatalogue gives each its severity and code).
enum class ProblemKind : std::uint8_t {
    InvalidIndicator,
    InvalidCurrency,
    InvalidWholeNumber,
    InvalidFloatingPoint,
    InvalidSsn,
    InvalidTin,
    InvalidRequiredYear,
    InvalidRequiredDate,
    InvalidDeliveryPoint,
    InvalidCode,
    FormNotFound,
    KeyNotFound,
    KeyChecksum,
    BeginNotFound,
    EndNotFound,
    NoFieldsSelected,
    FieldAllocation,
    CannotOpen,
    // Changed by the value rules without a word.
    UnreadableDateLeftEmpty,
    MinusDropped,
    TinTypeReplaced,
    AmountInScientificNotation,
    AmountBeyondCents,
    Utf8Extract,
    // Identification numbers no authority issues.
    SsnArea,
    SsnGroup,
    SsnSerial,
    SsnKnownMisused,
    ItinOnW2,
    EinPrefix,
    // Addresses and amounts a filing format cannot carry.
    StateCode,
    ZipCode,
    ZipExtension,
    AmountTooLarge,
    // A W-2's social security and Medicare figures that the law's rates and limits rule out.
    SocialSecurityWagesAboveBase,
    SocialSecurityTaxAboveMaximum,
    SocialSecurityTaxRate,
    MedicareWagesBelowSocialSecurity,
    MedicareTaxRate,
    SocialSecurityTaxWithoutWages,
    W2AmountsAllZero,
    // A record that may not be due.
    BelowFilingThreshold,
    // Two records of one payee.
    DuplicateTin,
    DuplicateTinOtherName,
};

inline constexpr std::size_t kProblemKindCount
    = static_cast<std::size_t>(ProblemKind::DuplicateTinOtherName) + 1;

// The kind's stable code as reports spell it: "invalid-currency", "field-allocation", ...
std::string_view ProblemKindName(ProblemKind kind);

// A UserError that also says which kind of problem it reports. Whoever shows only the
// first error sees nothing but the message.
class ClassifiedError : public UserError {
public:
    ClassifiedError(Text message, ProblemKind kind)
        : UserError(std::move(message))
        , m_kind(kind)
    {
    }
    ProblemKind Kind() const
    {
        return m_kind;
    }

private:
    ProblemKind m_kind;
};

} // namespace tbdm
