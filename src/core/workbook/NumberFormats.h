#pragma once

#include "core/workbook/WorkbookCell.h"

#include <string_view>

// How an Office Open XML number format shows a number, as far as the import cares: a percent, a
// date, a pattern of padded digits, or the number itself.
namespace tbdm {

// A format code as a workbook's styles write it ("0.00%", "[$-409]mm/dd/yyyy", "000\-00\-0000").
// Only its first section, the one for positive numbers, counts.
NumberShape ShapeOfFormatCode(std::string_view code);

// A format the workbook names by its number alone (0 General, 10 "0.00%", 14 a date ...).
NumberShape ShapeOfBuiltinFormat(int numFmtId);

} // namespace tbdm
