#include "rules/ValueRules.h"

#include "rules/Normalisers.h"
#include "rules/Readers.h"
#include "text/TextHelpers.h"
#include "texts/UserError.h"

#include <optional>
#include <span>

namespace tbdm {
namespace {

constexpr std::string_view kIndicatorPhrase = "to an invalid indicator value ";
constexpr std::string_view kCurrencyPhrase = "to an invalid currency value ";
constexpr std::string_view kWholeNumberPhrase = "to an invalid whole number value ";
constexpr std::string_view kFloatPhrase = "to an invalid floating point value ";
constexpr std::string_view kSsnPhrase = "to an invalid SSN ";
constexpr std::string_view kTinPhrase = "to an invalid TIN ";
constexpr std::string_view kYearPhrase = "to an invalid (required) year ";
constexpr std::string_view kDatePhrase = "to an invalid (required) date ";
constexpr std::string_view kDeliveryPointPhrase = "to an invalid USPS Delivery Point ";
constexpr std::string_view kCodePhrase = "to an invalid code ";

// A value that identifies a person or employer ends up empty or as nine digits.
bool IsNineDigitsOrEmpty(std::string_view value)
{
    return (value.empty() || value.size() == 9) && IsDigitsOnly(value);
}

// The message quotes the line as the file holds it, so the user can find it there. Kept out of
// the rules themselves, whose every call would otherwise pay for setting it up.
[[noreturn]] void Reject(std::string_view phrase, std::string_view rawLine, long long recordNumber,
    long long position, const Field& field, const ValueRuleContext& context)
{
    Text message("EXTRACT = ");
    // Reserved once: the raw line may be of any length.
    message.Reserve(context.extractPath.size() + field.label.size() + phrase.size() + rawLine.size() + 96);
    message.AppendPath(context.extractPath);
    message.Append("\r\n\r\nRecord # ").Append(std::to_string(recordNumber));
    message.Append(", Field # ").Append(std::to_string(position + 1));
    message.Append("\r\nDestination field \"").Append(field.label).Append("\" maps ");
    message.Append(phrase).Append("\"").Append(rawLine).Append("\"");
    throw UserError(std::move(message));
}

// Most amounts are an optional "-" and digits with at most one decimal symbol, perhaps with
// some of the characters NormCurrency drops. Such an amount with at most 14 whole digits is
// normalised into kept and judged here in one pass; nothing leaves any other to NormCurrency
// and IsCurrency.
std::optional<std::string_view> PlainAmount(
    std::string_view value, char code, char decimalSymbol, std::span<char, 32> kept)
{
    constexpr std::size_t kMostWholeDigits = 14;
    constexpr std::size_t kNone = std::string_view::npos;
    if (value.size() > kept.size())
        return std::nullopt;
    std::size_t size = 0;
    std::size_t symbolAt = kNone;
    bool signDropped = false;
    for (const char c : value) {
        if (static_cast<unsigned char>(c) - unsigned{'0'} < 10) {
            kept[size++] = c;
            continue;
        }
        if (NormCurrencyDrops(c))
            continue;
        if (code == 'c' && c == '-') {
            // Only a leading "-" is dropped; any other makes the amount one for the reader.
            if (size != 0 || signDropped)
                return std::nullopt;
            signDropped = true;
            continue;
        }
        // The sign is taken only in front, and the decimal symbol once.
        if (!(c == '-' && size == 0)) {
            if (c != decimalSymbol || symbolAt != kNone)
                return std::nullopt;
            symbolAt = size;
        }
        kept[size++] = c;
    }
    const std::size_t wholeBegin = size > 0 && kept[0] == '-' ? 1 : 0;
    const std::size_t wholeEnd = symbolAt == kNone ? size : symbolAt;
    const std::size_t digits = size - wholeBegin - (symbolAt == kNone ? 0 : 1);
    std::size_t firstSignificant = wholeBegin;
    while (firstSignificant < wholeEnd && kept[firstSignificant] == '0')
        ++firstSignificant;
    if (digits == 0 || wholeEnd - firstSignificant > kMostWholeDigits)
        return std::nullopt;
    return std::string_view(kept.data(), size);
}

const Clock& ClockOf(const ValueRuleContext& context)
{
    static const SystemClock systemClock;
    return context.clock != nullptr ? *context.clock : systemClock;
}

// Where a rule puts the normalised value: into the record, or nowhere when only the verdict
// counts.
class StoreInRecord {
public:
    StoreInRecord(std::string& target, std::string* tinTypeTarget)
        : m_target(target)
        , m_tinTypeTarget(tinTypeTarget)
    {
    }
    void Value(std::string_view value)
    {
        m_target.assign(value);
    }
    void UpperValue(std::string_view value)
    {
        m_target.assign(value);
        UpperAsciiInPlace(m_target);
    }
    void TinType(std::string_view tinType)
    {
        if (m_tinTypeTarget != nullptr)
            m_tinTypeTarget->assign(tinType);
    }

private:
    std::string& m_target;
    std::string* m_tinTypeTarget;
};

// Points at the normalised value where it lies, for a caller that writes it on at once.
class StoreAsView {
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

struct StoreNowhere {
    void Value(std::string_view) { }
    void UpperValue(std::string_view) { }
    void TinType(std::string_view) { }
};

// Normalised texts that are not the value itself are built in scratch and kept; most values
// need none.
template <class Store>
void RunValueRule(std::string_view rawLine, long long recordNumber, long long position, const Field& field,
    const ValueRuleContext& context, Store store, std::string& scratch, std::span<char, 32> kept)
{
    const std::string_view value = Trim(rawLine);
    const char code = field.typeCode.size() == 1 ? field.typeCode.front() : '\0';
    const char decimalSymbol = context.regional.decimalSymbol;
    const auto reject
        = [&](std::string_view phrase) { Reject(phrase, rawLine, recordNumber, position, field, context); };

    switch (code) {
    case 'O':
    // The event code has no check of its own, but dropping a supplied value would lose data
    // silently; it is kept like the coverage origin code.
    case 'E':
        store.UpperValue(value);
        return;
    case 'T':
        store.Value(NormTinTypeView(value));
        return;
    case 'I': {
        const std::string_view indicator = NormIndicatorView(value, scratch);
        if (!indicator.empty() && indicator != "X")
            reject(kIndicatorPhrase);
        store.Value(indicator);
        return;
    }
    case 'C':
    case 'c': {
        if (const std::optional<std::string_view> plain = PlainAmount(value, code, decimalSymbol, kept)) {
            store.Value(*plain);
            return;
        }
        const std::string_view amount = NormCurrencyView(value, code, scratch);
        if (code == 'c' ? !IsNonNegativeCurrency(amount, decimalSymbol) : !IsCurrency(amount, decimalSymbol))
            reject(kCurrencyPhrase);
        store.Value(amount);
        return;
    }
    case 'w': {
        const std::string_view number = NormWholeNumberView(value, decimalSymbol, scratch);
        if (!ParseInteger(number))
            reject(kWholeNumberPhrase);
        store.Value(number);
        return;
    }
    case '#': {
        const std::string_view number = NormFloatView(value, scratch);
        if (!IsNumber(number, decimalSymbol))
            reject(kFloatPhrase);
        store.Value(number);
        return;
    }
    case 'n': {
        const std::string_view ssn = NormSsnView(value, scratch);
        if (!IsNineDigitsOrEmpty(ssn))
            reject(kSsnPhrase);
        store.Value(ssn);
        return;
    }
    case 'N': {
        const NormalisedTinView tin = NormTinView(value, scratch);
        if (!IsNineDigitsOrEmpty(tin.value))
            reject(kTinPhrase);
        store.Value(tin.value);
        if (!tin.tinType.empty())
            store.TinType(tin.tinType);
        return;
    }
    // An unreadable year or date where none is required is stored empty: producers write
    // placeholders such as 00000000 there.
    case 'Y':
    case 'y': {
        scratch = NormYear(value);
        if (scratch.empty() && code == 'Y')
            reject(kYearPhrase);
        store.Value(scratch);
        return;
    }
    case 'D':
    case 'd':
    case 'b': {
        scratch = NormDate(value, context.regional, ClockOf(context));
        if (scratch.empty() && code == 'D')
            reject(kDatePhrase);
        store.Value(scratch);
        return;
    }
    case 'u': {
        std::optional<std::string> deliveryPoint = NormDeliveryPoint(value);
        if (!deliveryPoint)
            reject(kDeliveryPointPhrase);
        scratch = std::move(*deliveryPoint);
        store.Value(scratch);
        return;
    }
    case 'g':
        if (!IsWagerCode(value))
            reject(kCodePhrase);
        store.Value(value);
        return;
    default:
        // Free text ("$", "o", "h", "p") and any code without a rule of its own: kept as
        // supplied, never rejected.
        store.Value(value);
        return;
    }
}

} // namespace

void ApplyValueRule(std::string_view rawLine, long long recordNumber, long long position,
    std::size_t schemaIndex, const std::vector<Field>& fields, std::vector<std::string>& recordValues,
    int tinTypeIndex, const ValueRuleContext& context)
{
    std::string* tinTypeTarget = nullptr;
    if (tinTypeIndex >= 0 && static_cast<std::size_t>(tinTypeIndex) < recordValues.size())
        tinTypeTarget = &recordValues[static_cast<std::size_t>(tinTypeIndex)];
    std::string scratch;
    char kept[32];
    RunValueRule(rawLine, recordNumber, position, fields[schemaIndex], context,
        StoreInRecord(recordValues[schemaIndex], tinTypeTarget), scratch, kept);
}

NormalisedValue NormaliseValue(std::string_view rawLine, long long recordNumber, long long position,
    const Field& field, const ValueRuleContext& context, ValueScratch& scratch)
{
    NormalisedValue result;
    RunValueRule(rawLine, recordNumber, position, field, context, StoreAsView(result, scratch.text),
        scratch.text, scratch.amount);
    return result;
}

void CheckValueRule(std::string_view rawLine, long long recordNumber, long long position, const Field& field,
    const ValueRuleContext& context)
{
    std::string scratch;
    char kept[32];
    RunValueRule(rawLine, recordNumber, position, field, context, StoreNowhere(), scratch, kept);
}

} // namespace tbdm
