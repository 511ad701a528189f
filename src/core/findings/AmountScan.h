#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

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

// The amount the output carries for a scanned one: a "c" amount without its minus.
inline std::int64_t OutputUnits(const ScannedAmount& amount, char code)
{
    return amount.minus && code == 'C' ? -amount.units : amount.units;
}

} // namespace tbdm
