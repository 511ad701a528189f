#pragma once

#include "app/report/ReportFormats.h"
#include "core/csv/SheetPlaces.h"

#include <string>

namespace tbdm::app {

// A problem of an extract just imported, named where the person fixes it: by the sheet's
// row, column letter and header ("Row 3, column B (Rents): "), in UTF-8. A problem that no
// cell holds keeps the extract's record and line.
std::string SheetProblemPlace(const Problem& problem, const SheetPlaces& places);

// The text report with every problem so named.
std::string ReportAsTextInSheet(const ProblemReport& report, const SheetPlaces& places);

} // namespace tbdm::app
