#pragma once

#include "core/csv/ColumnMapping.h"
#include "core/csv/CsvReader.h"
#include "core/csv/ImportInspection.h"
#include "core/csv/RowSource.h"
#include "core/csv/SheetPlaces.h"
#include "core/extract/ConversionRun.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tbdm {

// What becomes of a file that already has the extract's name.
enum class ExistingExtract { Replace, Keep };

struct CsvImportRequest {
    std::uint8_t formNumber = 0;
    std::string csvPath; // absolute, as every path a message names
    std::string extractPath;
    std::optional<std::string> mapPath;
    CsvFormat format;
    UnknownColumns unknownColumns = UnknownColumns::Refuse;
    std::optional<std::uint64_t> headerRow; // the file's line; searched for without
    std::optional<std::string>
        sheet; // a workbook's sheet by name or number from 1; the first visible without
    std::size_t readBufferSize = std::size_t{1} << 20;
    // Keep: a file of the extract's name is left as it is and the import fails.
    ExistingExtract existingExtract = ExistingExtract::Replace;
    // Told now and then how far the reading got; null for none.
    ConversionObserver* observer = nullptr;
    // The field of each column (from 0) as a person chose it, instead of the headers' matches
    // (MapChosenColumns); null to match the headers. Give the header row with it.
    const std::vector<std::optional<std::size_t>>* columnFields = nullptr;
    // Non-null: nothing is written; what the import finds goes here, the refused cells too,
    // which then fail it no longer. Null for an import that writes the extract.
    ImportInspection* inspection = nullptr;
};

struct CsvImportResult {
    std::string formName;
    std::uint64_t recordCount = 0;
    std::uint64_t headerRow = 0;
    std::uint64_t rowsAboveHeader = 0; // rows with content, skipped
    std::uint64_t roundedCells = 0; // amounts written as cents that the sheet held with noise
    std::uint64_t hiddenRows = 0; // records from rows the sheet hides or filters out
    std::string sheetName; // a workbook's sheet read; empty for a CSV file
    std::vector<std::string> skippedNotes;
    // Each record's values back to their cells, for problems found after the import.
    SheetPlaces places;
};

// Turns a CSV file with a header row (the row given, or the first that names a field; rows
// above it are skipped) into a data extract of the form: the FORM and KEY lines
// of a template of the columns' fields, then every row's values in schema order between the
// data markers. Each cell is judged by its field's type first (RowJudge): written so that the
// value rules read what the sheet showed, or refused; what the judgement does not recognise is
// written as it stands, for the value rules to judge when the extract is verified. A fault of
// the file's structure throws UserError at once; refused cells are told together after the last
// row. The extract is written safely and only when nothing was refused, so no fault leaves one.
CsvImportResult ImportCsv(const CsvImportRequest& request);

struct RowsToImport {
    RowSource* source;
    std::uint64_t totalBytes; // of the file, as BytesRead counts them
    const Text* trailer; // ends every message about the file
};

// The import of ImportCsv over rows of any source: a CSV file's or a workbook sheet's.
CsvImportResult ImportRows(const CsvImportRequest& request, const RowsToImport& rows);

// The extract beside the CSV file: its name with the extension replaced by ".txt".
std::string ExtractNameForCsv(std::string_view csvPath);

} // namespace tbdm
