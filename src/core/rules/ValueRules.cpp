#include "core/rules/ValueRules.h"

#include "core/messages/ProblemKind.h"
#include "core/rules/Normalisers.h"
#include "core/rules/Readers.h"
#include "core/text/TextHelpers.h"

#include <optional>
#include <span>

namespace tbdm {
namespace {

// The phrase of a rejected value, and the kind of problem it names.
struct Rejection {
    std::string_view phrase;
    ProblemKind kind;
};

constexpr Rejection kIndicatorPhrase{"to an invalid indicator value ", ProblemKind::InvalidIndicator};
constexpr Rejection kCurrencyPhrase{"to an invalid currency value ", ProblemKind::InvalidCurrency};
constexpr Rejection kWholeNumberPhrase{"to an invalid whole number value ", ProblemKind::InvalidWholeNumber};
constexpr Rejection kFloatPhrase{"to an invalid floating point value ", ProblemKind::InvalidFloatingPoint};
constexpr Rejection kSsnPhrase{"to an invalid SSN ", ProblemKind::InvalidSsn};
constexpr Rejection kTinPhrase{"to an invalid TIN ", ProblemKind::InvalidTin};
constexpr Rejection kYearPhrase{"to an invalid (required) year ", ProblemKind::InvalidRequiredYear};
constexpr Rejection kDatePhrase{"to an invalid (required) date ", ProblemKind::InvalidRequiredDate};
constexpr Rejection kDeliveryPointPhrase{
    "to an invalid USPS Delivery Point ", ProblemKind::InvalidDeliveryPoint};
constexpr Rejection kCodePhrase{"to an invalid code ", ProblemKind::InvalidCode};
constexpr Rejection kRejections[] = {kIndicatorPhrase, kCurrencyPhrase, kWholeNumberPhrase, kFloatPhrase,
    kSsnPhrase, kTinPhrase, kYearPhrase, kDatePhrase, kDeliveryPointPhrase, kCodePhrase};

// A value that identifies a person or employer ends up empty or as nine digits.
bool IsNineDigitsOrEmpty(std::string_view value)
{
    return (value.empty() || value.size() == 9) && IsDigitsOnly(value);
}

// The line of a value error that names the field and quotes the value as the file holds it, so
// the user can find it there.
void AppendRejectionLine(Text& message, const Rejection& rejection, const ValueAt& at)
{
    message.Append("Destination field \"").Append(at.field.label).Append("\" maps ");
    message.Append(rejection.phrase).Append("\"").Append(at.rawLine).Append("\"");
}

std::size_t RejectionLineSize(const Rejection& rejection, const ValueAt& at)
{
    return at.field.label.size() + rejection.phrase.size() + at.rawLine.size() + 32;
}

Text RejectionMessage(const Rejection& rejection, const ValueAt& at, const ValueRuleContext& context)
{
    Text message("EXTRACT = ");
    // Reserved once: the raw line may be of any length.
    message.Reserve(context.extractPath.size() + RejectionLineSize(rejection, at) + 64);
    message.AppendPath(context.extractPath);
    message.Append("\r\n\r\nRecord # ").Append(std::to_string(at.recordNumber));
    message.Append(", Field # ").Append(std::to_string(at.position + 1));
    message.Append("\r\n");
    AppendRejectionLine(message, rejection, at);
    return message;
}

// Kept out of the rules themselves, whose every call would otherwise pay for setting it up.
[[noreturn]] void Reject(const Rejection& rejection, const ValueAt& at, const ValueRuleContext& context)
{
    throw ClassifiedError(RejectionMessage(rejection, at, context), rejection.kind);
}

// Rejections throw the value error.
struct RejectByThrowing {
    [[noreturn]] void Reject(const Rejection& rejection, const ValueAt& at, const ValueRuleContext& context)
    {
        tbdm::Reject(rejection, at, context);
    }
};

// Points at the normalised value where it lies, for a caller that writes it on at once.
class StoreAsView : public RejectByThrowing {
public:
    StoreAsView(NormalisedValue& result, std::string& scratch)
        : m_result(result)
        , m_scratch(scratch)
    {
    }
    void Value(std::string_view value)
    {
        m_result.value = value;
    }
    void UpperValue(std::string_view value)
    {
        m_scratch.assign(value);
        UpperAsciiInPlace(m_scratch);
        m_result.value = m_scratch;
    }
    void TinType(std::string_view tinType)
    {
        m_result.tinType = tinType;
    }

private:
    NormalisedValue& m_result;
    std::string& m_scratch;
};

struct StoreNowhere : RejectByThrowing {
    void Value(std::string_view) { }
    void UpperValue(std::string_view) { }
    void TinType(std::string_view) { }
};

// Keeps only the kind of a rejection: no message is made, nothing is thrown.
struct StoreVerdict {
    std::optional<ProblemKind>& kind;

    void Value(std::string_view) { }
    void UpperValue(std::string_view) { }
    void TinType(std::string_view) { }
    void Reject(const Rejection& rejection, const ValueAt&, const ValueRuleContext&)
    {
        kind = rejection.kind;
    }
};

// What one rule works with: the trimmed value, where its result goes, and the scratch for
// normalised texts that are not the value itself (most values need none).
template <class Store> struct RuleRun {
    std::string_view value;
    char code;
    const ValueAt& at;
    const ValueRuleContext& context;
    Store& store;
    std::string& scratch;
    std::span<char, 32> kept;
    ValueShortcut shortcut;

    // Throws the value error, or for a verdict alone notes its kind; the rule returns at once.
    void Reject(const Rejection& rejection) const
    {
        store.Reject(rejection, at, context);
    }

    // Whether the shortcut settled the value (and stored it). The conversion's own shortcut is
    // called directly, so that it can be inlined where amounts and numbers are judged; another
    // one is called through its pointer.
    bool Settled() const
    {
        const char decimalSymbol = context.regional.decimalSymbol;
        const std::optional<std::string_view> settled = shortcut == PlainShapeValue
            ? PlainShapeValue(value, code, decimalSymbol, kept)
            : shortcut(value, code, decimalSymbol, kept);
        if (settled)
            store.Value(*settled);
        return settled.has_value();
    }
};

// "C" and "c": an amount NormCurrency makes and its reader accepts.
template <class Store> void CurrencyRule(const RuleRun<Store>& run)
{
    const char decimalSymbol = run.context.regional.decimalSymbol;
    const std::string_view amount = NormCurrencyView(run.value, run.code, run.scratch);
    const bool valid
        = run.code == 'c' ? IsNonNegativeCurrency(amount, decimalSymbol) : IsCurrency(amount, decimalSymbol);
    if (!valid)
        return run.Reject(kCurrencyPhrase);
    run.store.Value(amount);
}

// "I", "w", "#": a normalised view that its reader must accept.
template <class Store> void NumberRule(const RuleRun<Store>& run)
{
    const char decimalSymbol = run.context.regional.decimalSymbol;
    switch (run.code) {
    case 'I': {
        const std::string_view indicator = NormIndicatorView(run.value, run.scratch);
        if (!indicator.empty() && indicator != "X")
            return run.Reject(kIndicatorPhrase);
        run.store.Value(indicator);
        return;
    }
    case 'w': {
        const std::string_view number = NormWholeNumberView(run.value, decimalSymbol, run.scratch);
        if (!ParseInteger(number))
            return run.Reject(kWholeNumberPhrase);
        run.store.Value(number);
        return;
    }
    default: {
        const std::string_view number = NormFloatView(run.value, run.scratch);
        if (!IsNumber(number, decimalSymbol))
            return run.Reject(kFloatPhrase);
        run.store.Value(number);
        return;
    }
    }
}

// "n" and "N": nine digits or nothing; a TIN also tells its type.
template <class Store> void IdentifierRule(const RuleRun<Store>& run)
{
    if (run.code == 'n') {
        const std::string_view ssn = NormSsnView(run.value, run.scratch);
        if (!IsNineDigitsOrEmpty(ssn))
            return run.Reject(kSsnPhrase);
        run.store.Value(ssn);
        return;
    }
    const NormalisedTinView tin = NormTinView(run.value, run.scratch);
    if (!IsNineDigitsOrEmpty(tin.value))
        return run.Reject(kTinPhrase);
    run.store.Value(tin.value);
    if (!tin.tinType.empty())
        run.store.TinType(tin.tinType);
}

// Years and dates. An unreadable one where none is required is stored empty: producers
// write placeholders such as 00000000 there.
template <class Store> void CalendarRule(const RuleRun<Store>& run)
{
    if (run.code == 'Y' || run.code == 'y') {
        run.scratch = NormYear(run.value);
        if (run.scratch.empty() && run.code == 'Y')
            return run.Reject(kYearPhrase);
    } else {
        run.scratch = NormDate(run.value, run.context.regional, run.context.clock);
        if (run.scratch.empty() && run.code == 'D')
            return run.Reject(kDatePhrase);
    }
    run.store.Value(run.scratch);
}

// "u" and "g": the two codes with a fixed set of values.
template <class Store> void CodeRule(const RuleRun<Store>& run)
{
    if (run.code == 'u') {
        std::optional<std::string> deliveryPoint = NormDeliveryPoint(run.value);
        if (!deliveryPoint)
            return run.Reject(kDeliveryPointPhrase);
        run.scratch = std::move(*deliveryPoint);
        run.store.Value(run.scratch);
        return;
    }
    if (!IsWagerCode(run.value))
        return run.Reject(kCodePhrase);
    run.store.Value(run.value);
}

// The rule of the value's type code; amounts and numbers, the codes the shortcut knows, ask it
// first, so that no other value pays for it.
template <class Store> void RunRule(const RuleRun<Store>& run)
{
    switch (run.code) {
    // The event code has no check of its own, but dropping a supplied value would lose data
    // silently; it is kept like the coverage origin code.
    case 'O':
    case 'E':
        return run.store.UpperValue(run.value);
    case 'T':
        return run.store.Value(NormTinTypeView(run.value));
    case 'C':
    case 'c':
        if (run.Settled())
            return;
        return CurrencyRule(run);
    case 'w':
    case '#':
        if (run.Settled())
            return;
        [[fallthrough]];
    case 'I':
        return NumberRule(run);
    case 'n':
    case 'N':
        return IdentifierRule(run);
    case 'Y':
    case 'y':
    case 'D':
    case 'd':
    case 'b':
        return CalendarRule(run);
    case 'u':
    case 'g':
        return CodeRule(run);
    default:
        // Free text ("$", "o", "h", "p") and any code without a rule of its own: kept as
        // supplied, never rejected.
        return run.store.Value(run.value);
    }
}

template <class Store>
void RunValueRule(const ValueAt& at, const ValueRuleContext& context, Store store, std::string& scratch,
    std::span<char, 32> kept, ValueShortcut shortcut)
{
    const char code = at.field.typeCode.size() == 1 ? at.field.typeCode.front() : '\0';
    RunRule(RuleRun<Store>{Trim(at.rawLine), code, at, context, store, scratch, kept, shortcut});
}

} // namespace

NormalisedValue NormaliseValue(
    const ValueAt& at, const ValueRuleContext& context, ValueScratch& scratch, ValueShortcut shortcut)
{
    NormalisedValue result;
    RunValueRule(at, context, StoreAsView(result, scratch.text), scratch.text, scratch.amount, shortcut);
    return result;
}

void CheckValueRule(const ValueAt& at, const ValueRuleContext& context, ValueShortcut shortcut)
{
    std::string scratch;
    char kept[32];
    RunValueRule(at, context, StoreNowhere(), scratch, kept, shortcut);
}

std::optional<ProblemKind> JudgeValue(
    const ValueAt& at, const ValueRuleContext& context, ValueShortcut shortcut)
{
    std::string scratch;
    char kept[32];
    std::optional<ProblemKind> kind;
    RunValueRule(at, context, StoreVerdict{kind}, scratch, kept, shortcut);
    return kind;
}

bool RuleMayReject(char code)
{
    switch (code) {
    case 'C':
    case 'c':
    case 'w':
    case '#':
    case 'I':
    case 'n':
    case 'N':
    case 'Y':
    case 'D':
    case 'u':
    case 'g':
        return true;
    default:
        return false;
    }
}

Text ValueErrorLine(ProblemKind kind, const ValueAt& at)
{
    Text line;
    for (const Rejection& rejection : kRejections) {
        if (rejection.kind == kind) {
            line.Reserve(RejectionLineSize(rejection, at));
            AppendRejectionLine(line, rejection, at);
        }
    }
    return line;
}

} // namespace tbdm
