#include "core/findings/AmountScan.h"

#include "core/text/TextHelpers.h"

namespace tbdm {
namespace {

constexpr std::size_t kUnitDecimals = 4;
// Fourteen digits, four decimals added, stay below 10^18: within 64 bits.
constexpr std::size_t kMostDigits = 14;
constexpr std::size_t kMostCharacters = 18;

// The characters the currency rule drops wherever they stand.
bool IsDropped(char c)
{
    return c == '$' || c == '+' || c == ',';
}

// Appends the digits at p to units until a character that is none, skipping the thousands
// commas the rule drops where whole is set; counts them. The caller bounds the length, so
// that no digit needs a test of its own.
void TakeDigits(const char*& p, const char* end, bool whole, std::int64_t& units, std::size_t& digits)
{
    for (; p < end; ++p) {
        if (IsDigit(*p)) {
            ++digits;
            units = units * 10 + (*p - '0');
        } else if (!whole || *p != ',') {
            break;
        }
    }
}

} // namespace

bool HasDigitsPast(std::string_view amount, char decimalSymbol, std::size_t decimals)
{
    const std::size_t symbol = amount.find(decimalSymbol);
    if (symbol == std::string_view::npos)
        return false;
    for (std::size_t i = symbol + 1 + decimals; i < amount.size() && IsDigit(amount[i]); ++i) {
        if (amount[i] != '0')
            return true;
    }
    return false;
}

std::optional<ScannedAmount> ScanSimpleAmount(std::string_view value, char decimalSymbol)
{
    // Eighteen characters hold at most eighteen digits, which cannot overflow on the way.
    if (value.size() > kMostCharacters || IsDropped(decimalSymbol))
        return std::nullopt;
    const char* p = value.data();
    const char* const end = p + value.size();
    ScannedAmount amount;
    for (; p < end && (IsDropped(*p) || (*p == '-' && !amount.minus)); ++p)
        amount.minus = amount.minus || *p == '-';
    std::size_t digits = 0;
    TakeDigits(p, end, true, amount.units, digits);
    const std::size_t wholeDigits = digits;
    if (p < end && *p == decimalSymbol)
        TakeDigits(++p, end, false, amount.units, digits);
    amount.decimals = digits - wholeDigits;
    if (p != end || digits == 0 || digits > kMostDigits || amount.decimals > kUnitDecimals)
        return std::nullopt;
    constexpr std::int64_t kToUnits[] = {10000, 1000, 100, 10, 1}; // by decimals written
    amount.units *= kToUnits[amount.decimals];
    return amount;
}

void RecordAmounts::Start(std::span<const std::string_view> values)
{
    m_values = values;
    ++m_record;
    if (m_scans.size() < values.size()) {
        m_scans.resize(values.size());
        m_readIn.resize(values.size(), 0);
    }
}

// A scanned amount is one the fast path of the currency rule takes as it is: a sign and the
// characters it drops in front, at most fourteen digits, one decimal symbol.
// An empty one is "0" to every amount rule.
bool RecordAmounts::Accepted(std::size_t position, std::string_view rawValue)
{
    const std::string_view value = Trim(rawValue);
    m_scans[position] = ScanSimpleAmount(value, m_decimalSymbol);
    m_readIn[position] = m_record;
    return value.empty() || (m_tellsVerdicts && m_scans[position].has_value());
}

void RecordAmounts::Scan(std::size_t position)
{
    m_scans[position] = ScanSimpleAmount(Trim(m_values[position]), m_decimalSymbol);
    m_readIn[position] = m_record;
}

} // namespace tbdm
