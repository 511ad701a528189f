#pragma once

#include "core/csv/CsvImport.h"

#include <string_view>

namespace tbdm {

// The import of a spreadsheet file, told by its content, not its name: an .xlsx or .ods
// workbook is read from the sheet asked for (request.sheet: a name, or a number from 1 over
// every sheet, hidden ones included; the first visible sheet without), its cells by their
// types; anything else as CSV (ImportCsv). A legacy .xls, a workbook saved with a password and
// a zip file of another kind are refused, each with what to do.
CsvImportResult ImportSpreadsheet(const CsvImportRequest& request);

} // namespace tbdm
