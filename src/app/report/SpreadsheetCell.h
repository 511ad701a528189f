#pragma once

#include <string>
#include <string_view>

namespace tbdm::app {

// An optional sign, one or more digits, and at most one decimal point followed by one or more
// digits: "12", "-12.50", "+3". Nothing else, not even a blank.
bool IsPlainNumber(std::string_view text);

// A cell for a spreadsheet to take as text, never as a formula: one that begins with "=", "+",
// "-", "@", a tab or a carriage return gets a leading "'", unless it is a plain number, which
// stays a number. Every other cell is returned as it is.
std::string SpreadsheetCell(std::string_view text);

// A cell of a CSV file as RFC 4180 writes it: quoted, its quotes doubled, only when it holds
// a comma, a double quote or a line break.
std::string CsvQuoted(std::string_view text);

// The start of a UTF-8 CSV file, so that a spreadsheet reads it as UTF-8.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

} // namespace tbdm::app
