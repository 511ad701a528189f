#include "core/findings/AmountScan.h"

#include "core/text/TextHelpers.h"

#include <bit>
#include <cstring>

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

// By the digits of a run: static, so that no call sets it up anew.
constexpr std::int64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

constexpr std::uint64_t kBytes(std::uint8_t byte)
{
    return 0x0101'0101'0101'0101u * byte;
}

// The bytes from p up to end, at most eight, the first in the lowest byte and zeros past
// end. A value of eight bytes or more is read with one load that ends at its end rather than
// past it; only a shorter one is copied byte by byte.
std::uint64_t LoadUpToEight(const char* begin, const char* p, const char* end)
{
    const auto left = static_cast<std::size_t>(end - p);
    std::uint64_t word = 0;
    if (left >= 8) {
        std::memcpy(&word, p, 8);
    } else if (left > 0 && end - begin >= 8) {
        std::memcpy(&word, end - 8, 8);
        word >>= 8 * (8 - left);
    } else {
        for (std::size_t i = 0; i < left; ++i)
            word |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
    }
    return word;
}

// The number of eight digits, each byte holding one from 0 to 9, the first digit in the
// lowest byte: pairs, then fours, then all eight, each step one multiplication.
std::uint64_t EightDigitsValue(std::uint64_t digits)
{
    digits = (digits * (10 * 256 + 1)) >> 8 & 0x00FF'00FF'00FF'00FFu;
    digits = (digits * (100 * 65536 + 1)) >> 16 & 0x0000'FFFF'0000'FFFFu;
    return (digits * (10000 * (std::uint64_t{1} << 32) + 1)) >> 32;
}

// Appends the digits at p to units until a character that is none, eight at a time, skipping
// the thousands commas the rule drops where whole is set; counts them. The caller bounds the
// length, so that the units cannot overflow.
void TakeDigits(
    const char* begin, const char*& p, const char* end, bool whole, std::int64_t& units, std::size_t& digits)
{
    while (p < end) {
        // A digit's byte becomes its value; any other byte has a bit above the low four set, or
        // carries into them when six is added.
        const std::uint64_t values = LoadUpToEight(begin, p, end) ^ kBytes('0');
        const std::uint64_t others = (values | ((values & kBytes(0x0F)) + kBytes(0x06))) & kBytes(0xF0);
        const std::size_t run = others == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(others)) / 8;
        if (run > 0) {
            // Only the run's digits, moved to the top so that the bytes below read as zeros.
            const std::uint64_t runDigits = values << (8 * (8 - run));
            units = units * kPowersOfTen[run] + static_cast<std::int64_t>(EightDigitsValue(runDigits));
            digits += run;
            p += run;
        }
        if (run == 8)
            continue;
        if (p < end && whole && *p == ',') {
            ++p;
            continue;
        }
        return;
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
    TakeDigits(value.data(), p, end, true, amount.units, digits);
    const std::size_t wholeDigits = digits;
    if (p < end && *p == decimalSymbol)
        TakeDigits(value.data(), ++p, end, false, amount.units, digits);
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
