#pragma once

#include <string_view>

namespace tbdm {

// A workbook given where a CSV file is wanted, told by its first bytes: its cells are not
// text, so reading it as CSV would only fault at its first NUL byte.
enum class Workbook {
    None,
    Zip, // PK 03 04: .xlsx and .ods
    Ole2, // D0 CF 11 E0 A1 B1 1A E1: legacy .xls, and an .xlsx saved with a password
};

Workbook WorkbookSignature(std::string_view head);

} // namespace tbdm
