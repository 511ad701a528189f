#pragma once

#include "core/csv/RowSource.h"

#include <array>
#include <string>
#include <string_view>

// What the import window says in every front end.
namespace tbdm::app {

inline constexpr std::string_view kIgnoreColumnText = "(ignore)";

// The window's caption, its controls' captions and its tables' column titles; "&" marks an
// access key.
inline constexpr std::string_view kImportWindowTitle = "Import Spreadsheet";
inline constexpr std::string_view kSheetCaption = "S&heet";
inline constexpr std::string_view kHeaderRowCaption = "Header &row";
inline constexpr std::string_view kDelimiterCaption = "&Delimiter";
inline constexpr std::string_view kEncodingCaption = "&Encoding";
inline constexpr std::string_view kMappingCaption = "&Mapping";
inline constexpr std::string_view kForgetButtonText = "&Forget";
inline constexpr std::string_view kPreviewCaption = "Pre&view";
inline constexpr std::string_view kProblemsCaption = "Pro&blems";
inline constexpr std::string_view kCheckButtonText = "&Check";
inline constexpr std::string_view kSaveExtractButtonText = "Save E&xtract...";
inline constexpr std::string_view kSaveAndConvertButtonText = "Save and Co&nvert";
inline constexpr std::string_view kSaveMapButtonText = "Save Ma&p...";
inline constexpr std::string_view kImportCancelButtonText = "Cancel";
inline constexpr std::array<std::string_view, 4> kMappingColumnTitles
    = {"Column", "Header", "Field", "Matched by"};
// The preview's first column; the others are the fields' labels.
inline constexpr std::string_view kPreviewRowTitle = "Row";
inline constexpr std::array<std::string_view, 7> kProblemColumnTitles
    = {"Severity", "Row", "Column", "Header", "Cell", "Cause", "Fix"};

// The delimiters and encodings a CSV file can be read with, in the order the window offers them.
struct DelimiterChoice {
    std::string_view name;
    char delimiter;
};
inline constexpr std::array<DelimiterChoice, 3> kDelimiterChoices
    = {{{"Comma (,)", ','}, {"Semicolon (;)", ';'}, {"Tab", '\t'}}};
struct EncodingChoice {
    std::string_view name;
    CsvEncoding encoding;
};
inline constexpr std::array<EncodingChoice, 2> kEncodingChoices
    = {{{"UTF-8", CsvEncoding::Utf8}, {"Windows-1252", CsvEncoding::Windows1252}}};
inline constexpr std::string_view kImportProgressText = "Importing the spreadsheet";
inline constexpr std::string_view kCheckProgressText = "Checking the data extract";
inline constexpr std::string_view kImportCancelledText = "The reading of the spreadsheet was cancelled.";
inline constexpr std::string_view kProblemsLeftText
    = "The spreadsheet has problems left, listed under Problems: no extract was written.";
inline constexpr std::string_view kSaveExtractTitle = "Save Extract";
inline constexpr std::string_view kExtractFilter = "Data extracts (*.txt)|*.txt|All files (*.*)|*.*";
inline constexpr std::string_view kSaveMapTitle = "Save Map";
inline constexpr std::string_view kMapFilter = "CSV files (*.csv)|*.csv|All files (*.*)|*.*";
// The open dialog of "Import Spreadsheet...".
inline constexpr std::string_view kSpreadsheetFilter
    = "Spreadsheets (*.csv;*.txt;*.tsv;*.xlsx;*.ods)|*.csv;*.txt;*.tsv;*.xlsx;*.ods|All files (*.*)|*.*";

// A column whose field another column, earlier, carries already.
inline std::string SameFieldCause(std::string_view label, std::string_view earlierColumn)
{
    return "Column " + std::string(earlierColumn) + " maps to " + std::string(label) + " already.";
}
inline constexpr std::string_view kSameFieldFix
    = "Choose another field for one of the two columns, or (ignore).";

// A map file cannot ignore a column whose header names a field, nor map two columns of one
// header to different fields: the warning after "Save Map..." names such columns ("C, F").
inline std::string UnsaidColumnsText(std::string_view columns)
{
    return "The map cannot tell the command line the mapping of column " + std::string(columns)
        + ": it ignores only columns whose header names no field, and maps a header the same in every "
          "column.\r\nRename the header in the sheet to keep the mapping.";
}

} // namespace tbdm::app
