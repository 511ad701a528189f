#pragma once

#include "core/findings/ControlTotals.h"

#include <cstddef>
#include <limits>
#include <string>

// The control totals of a full report as people and spreadsheets read them. Totals are exact
// decimals with "." and no separators, two decimals, or four for a field with any value past
// the cents; texts are UTF-8.
namespace tbdm::app {

inline constexpr std::size_t kAllClientLines = std::numeric_limits<std::size_t>::max();

// The problems window's summary shows the overall totals whole but only so many lines per
// Client ID, which may run to thousands; the full report of the command line lists them all.
inline constexpr std::size_t kClientLinesInWindow = 20;

// "Control totals:" with a line per amount field and, where the extract supplies a Client ID,
// "Control totals by Client ID:" with a line per client and field, up to mostClientLines of
// them; "\n" after each line. Empty when the extract supplies no amount.
std::string ControlTotalsText(const ControlTotals& totals, std::size_t mostClientLines = kAllClientLines);

// The totals as a table of their own, apart from the problems' table so that each imports
// as one: a byte order mark, a header row, a row per field overall, then a row per client
// and field, each ended by CR LF.
std::string ControlTotalsCsv(const ControlTotals& totals);

// A field's total as the report shows it.
std::string TotalText(const FieldTotal& field, const AmountTotal& sum);

} // namespace tbdm::app
