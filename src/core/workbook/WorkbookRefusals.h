#pragma once

#include "core/csv/CellPlace.h"

#include <string_view>

// Why the import refuses a workbook's cell, beside the refusals of a CSV file's cells: what the
// workbook stores for it cannot stand for the value the person sees.
namespace tbdm {

// The cell shows an error value ("#N/A", "Err:502"): its formula failed.
CellRefusal ErrorValueRefusal(std::string_view errorValue);
// A formula saved without its value, by a program that does not calculate.
CellRefusal NoCachedValueRefusal();
// A number of more than 15 significant digits in a field that identifies.
CellRefusal LongNumberRefusal();
CellRefusal LineBreakRefusal();

} // namespace tbdm
