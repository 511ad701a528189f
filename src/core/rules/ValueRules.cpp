#include "rules/ValueRules.h"

#include "app/UserError.h"
#include "rules/Normalisers.h"
#include "rules/Readers.h"
#include "text/TextHelpers.h"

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

const Clock& ClockOf(const ValueRuleContext& context)
{
    static const SystemClock systemClock;
    return context.clock != nullptr ? *context.clock : systemClock;
}

} // namespace

void ApplyValueRule(std::string_view rawLine, long long recordNumber, long long position,
    std::size_t schemaIndex, const std::vector<Field>& fields, std::vector<std::string>& recordValues,
    int tinTypeIndex, const ValueRuleContext& context)
{
    const Field& field = fields[schemaIndex];
    const std::string_view value = Trim(rawLine);
    const char code = field.typeCode.size() == 1 ? field.typeCode.front() : '\0';
    const char decimalSymbol = context.regional.decimalSymbol;
    std::string& target = recordValues[schemaIndex];

    // The message quotes the line as the file holds it, so the user can find it there.
    const auto reject = [&](std::string_view phrase) {
        std::string message = "EXTRACT = ";
        message.append(context.extractPath);
        message.append("\r\n\r\nRecord # ");
        message.append(std::to_string(recordNumber));
        message.append(", Field # ");
        message.append(std::to_string(position + 1));
        message.append("\r\nDestination field \"");
        message.append(field.label);
        message.append("\" maps ");
        message.append(phrase);
        message.push_back('"');
        message.append(rawLine);
        message.push_back('"');
        throw UserError(message);
    };

    switch (code) {
    case 'O':
    // The event code has no check of its own, but dropping a supplied value would lose data
    // silently; it is kept like the coverage origin code.
    case 'E':
        target.assign(value);
        UpperAsciiInPlace(target);
        return;
    case 'T':
        target.assign(NormTinType(value));
        return;
    case 'I': {
        const std::string indicator = NormIndicator(value);
        if (!indicator.empty() && indicator != "X")
            reject(kIndicatorPhrase);
        target.assign(indicator);
        return;
    }
    case 'C':
    case 'c': {
        const std::string amount = NormCurrency(value, code);
        if (!ParseCurrency(amount, decimalSymbol))
            reject(kCurrencyPhrase);
        target.assign(amount);
        return;
    }
    case 'w': {
        const std::string number = NormWholeNumber(value, decimalSymbol);
        if (!ParseInteger(number))
            reject(kWholeNumberPhrase);
        target.assign(number);
        return;
    }
    case '#': {
        const std::string number = NormFloat(value);
        if (!IsNumber(number, decimalSymbol))
            reject(kFloatPhrase);
        target.assign(number);
        return;
    }
    case 'n': {
        const std::string ssn = NormSsn(value);
        if (!IsNineDigitsOrEmpty(ssn))
            reject(kSsnPhrase);
        target.assign(ssn);
        return;
    }
    case 'N': {
        const NormalisedTin tin = NormTin(value);
        if (!IsNineDigitsOrEmpty(tin.value))
            reject(kTinPhrase);
        target.assign(tin.value);
        if (!tin.tinType.empty() && tinTypeIndex >= 0
            && static_cast<std::size_t>(tinTypeIndex) < recordValues.size())
            recordValues[static_cast<std::size_t>(tinTypeIndex)].assign(tin.tinType);
        return;
    }
    // An unreadable year or date where none is required is stored empty: producers write
    // placeholders such as 00000000 there.
    case 'Y':
    case 'y': {
        const std::string year = NormYear(value);
        if (year.empty() && code == 'Y')
            reject(kYearPhrase);
        target.assign(year);
        return;
    }
    case 'D':
    case 'd':
    case 'b': {
        const std::string date = NormDate(value, context.regional, ClockOf(context));
        if (date.empty() && code == 'D')
            reject(kDatePhrase);
        target.assign(date);
        return;
    }
    case 'u': {
        const std::optional<std::string> deliveryPoint = NormDeliveryPoint(value);
        if (!deliveryPoint)
            reject(kDeliveryPointPhrase);
        target.assign(*deliveryPoint);
        return;
    }
    case 'g':
        if (!IsWagerCode(value))
            reject(kCodePhrase);
        target.assign(value);
        return;
    default:
        // Free text ("$", "o", "h", "p") and any code without a rule of its own: kept as
        // supplied, never rejected.
        target.assign(value);
        return;
    }
}

} // namespace tbdm
