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

// A value that identifies a person or employer ends up empty or as nine digits.
bool IsNineDigitsOrEmpty(std::string_view value)
{
    return (value.empty() || value.size() == 9) && IsDigitsOnly(value);
}

// The message quotes the line as the file holds it, so the user can find it there. Kept out of
// the rules themselves, whose every call would otherwise pay for setting it up.
[[noreturn]] void Reject(const Rejection& rejection, const ValueAt& at, const ValueRuleContext& context)
{
    const std::string_view rawLine = at.rawLine;
    const Field& field = at.field;
    Text message("EXTRACT = ");
    // Reserved once: the raw line may be of any length.
    message.Reserve(
        context.extractPath.size() + field.label.size() + rejection.phrase.size() + rawLine.size() + 96);
    message.AppendPath(context.extractPath);
    message.Append("\r\n\r\nRecord # ").Append(std::to_string(at.recordNumber));
    message.Append(", Field # ").Append(std::to_string(at.position + 1));
    message.Append("\r\nDestination field \"").Append(field.label).Append("\" maps ");
    message.Append(rejection.phrase).Append("\"").Append(rawLine).Append("\"");
    throw ClassifiedError(std::move(message), rejection.kind);
}

// The shapes most values of an amount or number field have, which every reader accepts as
// they are: nothing, or 1 to 15 characters of digits with at most one decimal symbol (so at
// most 15 whole digits, far inside every range).
enum class NumberShape { Empty, Whole, Decimal, Other };

NumberShape ShapeOfNumber(std::string_view value, char decimalSymbol)
{
    constexpr std::size_t kLongestPlain = 15;
    if (value.empty())
        return NumberShape::Empty;
    if (value.size() > kLongestPlain)
        return NumberShape::Other;
    bool symbolSeen = false;
    for (const char c : value) {
        if (static_cast<unsigned char>(c) - unsigned{'0'} < 10)
            continue;
        if (c != decimalSymbol || symbolSeen)
            return NumberShape::Other;
        symbolSeen = true;
    }
    if (!symbolSeen)
        return NumberShape::Whole;
    return value.size() > 1 ? NumberShape::Decimal : NumberShape::Other;
}

// What the full rule of a whole number or decimal field makes of a value of a common shape,
// or nothing where only the full rule can tell. An empty value becomes "0" in each;
// a whole number keeps its text only without a decimal symbol or a leading zero.
std::optional<std::string_view> FastNumber(std::string_view value, char code, char decimalSymbol)
{
    constexpr std::size_t kLongestPlainWholeNumber = 9;
    // A decimal symbol that the rules drop like a thousands separator leaves no plain shape.
    if (NormCurrencyDrops(decimalSymbol))
        return std::nullopt;
    const NumberShape shape = ShapeOfNumber(value, decimalSymbol);
    if (shape == NumberShape::Empty)
        return std::string_view("0");
    if (shape == NumberShape::Other)
        return std::nullopt;
    if (code != 'w')
        return value;
    const bool plainWhole = shape == NumberShape::Whole && value.size() <= kLongestPlainWholeNumber
        && (value[0] != '0' || value.size() == 1);
    return plainWhole ? std::optional<std::string_view>(value) : std::nullopt;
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

    [[noreturn]] void Reject(const Rejection& rejection) const
    {
        tbdm::Reject(rejection, at, context);
    }
};

// "C" and "c": the common plain amounts in one pass, the rest through NormCurrency.
template <RulePath path, class Store> void CurrencyRule(const RuleRun<Store>& run)
{
    const char decimalSymbol = run.context.regional.decimalSymbol;
    if constexpr (path == RulePath::FastFirst) {
        if (const std::optional<std::string_view> plain
            = PlainAmount(run.value, run.code, decimalSymbol, run.kept)) {
            run.store.Value(*plain);
            return;
        }
    }
    const std::string_view amount = NormCurrencyView(run.value, run.code, run.scratch);
    const bool valid
        = run.code == 'c' ? IsNonNegativeCurrency(amount, decimalSymbol) : IsCurrency(amount, decimalSymbol);
    if (!valid)
        run.Reject(kCurrencyPhrase);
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
            run.Reject(kIndicatorPhrase);
        run.store.Value(indicator);
        return;
    }
    case 'w': {
        const std::string_view number = NormWholeNumberView(run.value, decimalSymbol, run.scratch);
        if (!ParseInteger(number))
            run.Reject(kWholeNumberPhrase);
        run.store.Value(number);
        return;
    }
    default: {
        const std::string_view number = NormFloatView(run.value, run.scratch);
        if (!IsNumber(number, decimalSymbol))
            run.Reject(kFloatPhrase);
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
            run.Reject(kSsnPhrase);
        run.store.Value(ssn);
        return;
    }
    const NormalisedTinView tin = NormTinView(run.value, run.scratch);
    if (!IsNineDigitsOrEmpty(tin.value))
        run.Reject(kTinPhrase);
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
            run.Reject(kYearPhrase);
    } else {
        run.scratch = NormDate(run.value, run.context.regional, run.context.clock);
        if (run.scratch.empty() && run.code == 'D')
            run.Reject(kDatePhrase);
    }
    run.store.Value(run.scratch);
}

// "u" and "g": the two codes with a fixed set of values.
template <class Store> void CodeRule(const RuleRun<Store>& run)
{
    if (run.code == 'u') {
        std::optional<std::string> deliveryPoint = NormDeliveryPoint(run.value);
        if (!deliveryPoint)
            run.Reject(kDeliveryPointPhrase);
        run.scratch = std::move(*deliveryPoint);
        run.store.Value(run.scratch);
        return;
    }
    if (!IsWagerCode(run.value))
        run.Reject(kCodePhrase);
    run.store.Value(run.value);
}

// Path is a constant of each copy, so that the copy the conversion runs tests nothing for it.
template <RulePath path, class Store>
void RunValueRule(const ValueAt& at, const ValueRuleContext& context, Store store, std::string& scratch,
    std::span<char, 32> kept)
{
    const char code = at.field.typeCode.size() == 1 ? at.field.typeCode.front() : '\0';
    const RuleRun<Store> run{Trim(at.rawLine), code, at, context, store, scratch, kept};
    switch (code) {
    // The event code has no check of its own, but dropping a supplied value would lose data
    // silently; it is kept like the coverage origin code.
    case 'O':
    case 'E':
        store.UpperValue(run.value);
        return;
    case 'T':
        store.Value(NormTinTypeView(run.value));
        return;
    case 'C':
    case 'c':
        // An empty amount is "0"; the plain ones are settled by PlainAmount.
        if constexpr (path == RulePath::FastFirst) {
            if (run.value.empty()) {
                store.Value("0");
                return;
            }
        }
        return CurrencyRule<path>(run);
    case 'w':
    case '#':
        if constexpr (path == RulePath::FastFirst) {
            if (const auto fast = FastNumber(run.value, code, context.regional.decimalSymbol)) {
                store.Value(*fast);
                return;
            }
        }
        return NumberRule(run);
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
        store.Value(run.value);
        return;
    }
}

} // namespace

NormalisedValue NormaliseValue(
    const ValueAt& at, const ValueRuleContext& context, ValueScratch& scratch, RulePath path)
{
    NormalisedValue result;
    const StoreAsView store(result, scratch.text);
    if (path == RulePath::FastFirst)
        RunValueRule<RulePath::FastFirst>(at, context, store, scratch.text, scratch.amount);
    else
        RunValueRule<RulePath::FullReadersOnly>(at, context, store, scratch.text, scratch.amount);
    return result;
}

void CheckValueRule(const ValueAt& at, const ValueRuleContext& context, RulePath path)
{
    std::string scratch;
    char kept[32];
    if (path == RulePath::FastFirst)
        RunValueRule<RulePath::FastFirst>(at, context, StoreNowhere(), scratch, kept);
    else
        RunValueRule<RulePath::FullReadersOnly>(at, context, StoreNowhere(), scratch, kept);
}

} // namespace tbdm
