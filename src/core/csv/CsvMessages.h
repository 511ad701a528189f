#pragma once

#include "core/csv/CellPlace.h"
#include "core/csv/FileSignature.h"
#include "core/csv/Utf8.h"
#include "core/messages/Text.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The texts of a CSV import. A fault in a file names its row and column, both from 1, and
// ends with the file it is in, as every error about an extract names the extract.
namespace tbdm {

// CR LF CR LF, "CSV = " and the path.
Text CsvTrailer(std::string_view csvPath);
// CR LF CR LF, "MAP = " and the path.
Text MapTrailer(std::string_view mapPath);

// "Row R, column C: " what, then the trailer: a cell of a map file, counted as numbers.
Text CellFaultMessage(std::uint64_t row, std::size_t column, std::string_view what, const Text& trailer);
// PlaceText, what, then the trailer: a cell of the sheet, named as the spreadsheet shows it.
Text CellFaultMessage(const CellPlace& place, std::string_view what, const Text& trailer);

// A header or label is quoted, and ranked against the labels, by its first characters only:
// one of megabytes would fill the message and take seconds to rank.
inline constexpr std::size_t kQuotedTextLimit = 200;

// What is wrong with a cell, for CellFaultMessage.
inline constexpr std::string_view kCellHoldsLineBreak = "the cell holds a line break.";
inline constexpr std::string_view kCellHoldsNul = "the cell holds a NUL byte.";
inline constexpr std::string_view kQuoteNotClosed = "the quoted cell is not closed.";
inline constexpr std::string_view kTextAfterQuote = "text follows the closing quote of the cell.";
inline constexpr std::string_view kNotUtf8 = "the cell is not valid UTF-8.";
inline constexpr std::string_view kMapRowCells
    = "a row of the map holds two cells: a header and a field label.";

std::string NotInWindows1252Text(char32_t codePoint);
// What is wrong with a UTF-8 cell that did not turn into Windows-1252; none when it did.
std::optional<std::string> TranscodeFaultText(const TranscodeResult& result);
std::string MarkerCellText(std::string_view marker);
std::string CellCountText(std::size_t cells, std::size_t headerCells);
std::string UnknownHeaderText(
    std::string_view header, std::string_view formName, std::span<const std::string> closest);
std::string UnknownLabelText(
    std::string_view label, std::string_view formName, std::span<const std::string> closest);
std::string SameFieldText(std::string_view header, std::string_view label, std::size_t otherColumn);
std::string HeaderMappedTwiceText(std::string_view header);

// Whole messages, without a row and column.
inline constexpr std::string_view kUtf16File
    = "The file is UTF-16 text; save it as CSV in UTF-8 or Windows-1252 and import that.";
// What a workbook given as the CSV file is, and what to do: save the sheet as CSV.
std::string_view WorkbookText(Workbook workbook);
Text NoHeaderRowMessage(std::string_view csvPath);
Text NoColumnMappedMessage(std::string_view formName, std::string_view csvPath);
Text NoDataRowsMessage(std::string_view csvPath);
Text ExtractOverCsvMessage(std::string_view csvPath);
Text ExtractOverMapMessage(std::string_view mapPath);
// The import was asked to keep a file that has the extract's name.
Text ExtractExistsMessage(std::string_view extractPath);
Text CannotReadMessage(std::string_view systemText, const Text& trailer);

// The header row is not the first: "2 rows above the header row (row 3) skipped."
std::string RowsAboveHeaderNote(std::uint64_t rows, std::uint64_t headerRow);
// A column with no header that holds data, skipped with the unknown ones.
std::string UnnamedColumnNote(std::size_t column);
// A cell with data under an empty header cell.
CellRefusal UnnamedColumnRefusal(std::uint64_t headerRow);
Text HeaderRowNotFoundMessage(std::uint64_t headerRow, std::string_view csvPath);

// Told on standard error when a column that names no field is skipped.
std::string SkippedColumnNote(std::size_t column, std::string_view header, std::string_view formName);

} // namespace tbdm
