#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tbdm {

// An amount of the shape nearly every amount has, read in one pass.
struct ScannedAmount {
    std::int64_t units = 0; // in 1/10000, without the sign
    bool minus = false;
    std::size_t decimals = 0; // as written, at most four
};

// "$", "+" and a leading minus, digits with thousands commas, one decimal symbol and at most
// four decimals: read without the rules' readers, which the full check would otherwise run
// again for every finding, total and relation it looks at. value is trimmed and one the rules
// accept, so a minus can only lead. Nothing where only the readers can tell: blanks inside,
// an exponent, more digits; and nothing for an empty value.
std::optional<ScannedAmount> ScanSimpleAmount(std::string_view value, char decimalSymbol);

// Digits after the decimal symbol past the first `decimals` that are not zero: 12.505 past two,
// not 12.500. amount is one the rules accept, normalised or as written.
bool HasDigitsPast(std::string_view amount, char decimalSymbol, std::size_t decimals);

// The amount the output carries for a scanned one: a "c" amount without its minus.
inline std::int64_t OutputUnits(const ScannedAmount& amount, char code)
{
    return amount.minus && code == 'C' ? -amount.units : amount.units;
}

// The amounts of one record, each read at most once for every check that looks at it: the
// findings, the relations between amounts and the control totals would each read it again.
class RecordAmounts {
public:
    explicit RecordAmounts(char decimalSymbol)
        : m_decimalSymbol(decimalSymbol)
        , m_tellsVerdicts(decimalSymbol != '-' && (decimalSymbol < '0' || decimalSymbol > '9'))
    {
    }

    // A new record: its lines as the file holds them, which may still be filled in.
    void Start(std::span<const std::string_view> values);

    // Reads the amount at position as its line comes in, before the rules judge it: true when
    // it has a shape every amount rule accepts as it is, so that their verdict is known
    // without them. Simple gives the same reading later without reading it again.
    bool Accepted(std::size_t position, std::string_view rawValue);

    // The value at position read by ScanSimpleAmount, once per record.
    const std::optional<ScannedAmount>& Simple(std::size_t position)
    {
        if (m_readIn[position] != m_record)
            Scan(position);
        return m_scans[position];
    }

private:
    void Scan(std::size_t position);

    std::span<const std::string_view> m_values;
    std::vector<std::optional<ScannedAmount>> m_scans;
    std::vector<std::uint64_t> m_readIn; // the record of each scan, so that none is cleared
    std::uint64_t m_record = 0;
    char m_decimalSymbol;
    // A decimal symbol that a "-" or a digit could be leaves the verdict to the rules.
    bool m_tellsVerdicts;
};

} // namespace tbdm
