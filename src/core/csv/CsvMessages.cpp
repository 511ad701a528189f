/*
 * Builds the texts of a CSV import: cell faults, whole-file messages and notes about skipped rows
 * and columns. A cell fault starts with where the cell is, as plain numbers or through PlaceText
 * as the sheet shows it, then what is wrong, then a trailer naming the file. The trailer is CR LF
 * CR LF, "CSV = " or "MAP = ", and the path appended through Text::AppendPath. Headers and labels
 * always go through Quoted, so a huge cell cannot flood a message. The lowercase std::string
 * clauses are shaped to follow "Row R, column C: "; the Text messages already end with their
 * trailer.
 */
#include "core/csv/CsvMessages.h"

#include "core/csv/CellPlace.h"

#include <cstdio>

namespace tbdm {
namespace {

// A text cut at kQuotedTextLimit ends in "..." inside the quotes.
std::string Quoted(std::string_view text)
{
    // Keeps only the first kQuotedTextLimit characters and marks the cut. A 250-character header
    // gives the opening quote, 200 characters, "..." and the closing quote. A header of exactly
    // 200 characters gets no "...", since the check is strictly greater.
    std::string quoted = "\"";
    quoted.append(text.substr(0, kQuotedTextLimit));
    if (text.size() > kQuotedTextLimit)
        quoted.append("...");
    quoted.append("\"");
    return quoted;
}

// An empty list gives an empty string, so the message simply ends at its full stop.
std::string ClosestLine(std::span<const std::string> closest)
{
    if (closest.empty())
        return "";
    // Starts a new line. {"Amount", "Amt"} gives CR LF, then Closest labels: "Amount", "Amt".
    std::string line = "\r\nClosest labels: ";
    for (std::size_t i = 0; i < closest.size(); ++i)
        line.append(i ? ", " : "").append(Quoted(closest[i]));
    return line;
}

} // namespace

Text CsvTrailer(std::string_view csvPath)
{
    Text trailer("\r\n\r\nCSV = ");
    trailer.AppendPath(csvPath);
    return trailer;
}

Text MapTrailer(std::string_view mapPath)
{
    Text trailer("\r\n\r\nMAP = ");
    trailer.AppendPath(mapPath);
    return trailer;
}

Text CellFaultMessage(std::uint64_t row, std::size_t column, std::string_view what, const Text& trailer)
{
    // Row and column are plain numbers from 1, the counting used for a map file's cells.
    Text message("Row " + std::to_string(row) + ", column " + std::to_string(column) + ": ");
    message.Append(what).Append(trailer);
    return message;
}

Text CellFaultMessage(const CellPlace& place, std::string_view what, const Text& trailer)
{
    return PlaceText(place).Append(what).Append(trailer);
}

std::string NotInWindows1252Text(char32_t codePoint)
{
    char hex[16];
    // %04X pads to at least four hex digits, so é gives U+00E9. A code point above FFFF prints
    // five or six digits, which the 16-byte buffer still holds.
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(codePoint));
    return "the character " + std::string(hex) + " cannot be written in Windows-1252.";
}

std::string MarkerCellText(std::string_view marker)
{
    return "the cell reads " + std::string(marker) + ", a marker of the extract's data block.";
}

std::string CellCountText(std::size_t cells, std::size_t headerCells)
{
    // Only a count of exactly 1 takes the singular. Cells 1 and headerCells 3 give "the row has 1
    // cell, the header row 3."
    return "the row has " + std::to_string(cells) + (cells == 1 ? " cell" : " cells") + ", the header row "
        + std::to_string(headerCells) + ".";
}

std::string UnknownHeaderText(
    std::string_view header, std::string_view formName, std::span<const std::string> closest)
{
    return "the header " + Quoted(header) + " names no field of " + std::string(formName) + "."
        + ClosestLine(closest)
        + "\r\nFix: make the header a field's label or #INDEX, name its field in a map file given with "
          "--map, or skip the column with --ignore-unknown.";
}

std::string UnknownLabelText(
    std::string_view label, std::string_view formName, std::span<const std::string> closest)
{
    return "the label " + Quoted(label) + " names no field of " + std::string(formName) + "."
        + ClosestLine(closest);
}

std::string SameFieldText(std::string_view header, std::string_view label, std::size_t otherColumn)
{
    return "the header " + Quoted(header) + " names the field " + Quoted(label) + ", as column "
        + ColumnLetters(otherColumn) + " does.";
}

std::string HeaderMappedTwiceText(std::string_view header)
{
    return "the header " + Quoted(header) + " is mapped twice.";
}

std::optional<std::string> TranscodeFaultText(const TranscodeResult& result)
{
    // Any other fault value, a successful transcode included, yields no text.
    if (result.fault == TranscodeFault::InvalidUtf8)
        return std::string(kNotUtf8);
    if (result.fault == TranscodeFault::NotInWindows1252)
        return NotInWindows1252Text(result.codePoint);
    return std::nullopt;
}

std::string_view WorkbookText(Workbook workbook)
{
    // Every Workbook value but Zip gets the legacy or password text.
    if (workbook == Workbook::Zip)
        return "The file is a workbook (.xlsx or .ods) or another zip file, not CSV text; open it in "
               "its spreadsheet program, save the sheet as CSV (UTF-8) and import that.";
    return "The file is a legacy Excel workbook (.xls) or a workbook saved with a password, not CSV "
           "text; open it in its spreadsheet program, save the sheet as CSV (UTF-8) and import that.";
}

Text NoHeaderRowMessage(std::string_view csvPath)
{
    return Text("The CSV file holds no header row.").Append(CsvTrailer(csvPath));
}

Text NoColumnMappedMessage(std::string_view formName, std::string_view csvPath)
{
    return Text("No column of the CSV file names a field of " + std::string(formName) + ".")
        .Append(CsvTrailer(csvPath));
}

Text NoDataRowsMessage(std::string_view csvPath)
{
    return Text("The CSV file holds no data rows.").Append(CsvTrailer(csvPath));
}

Text ExtractOverCsvMessage(std::string_view csvPath)
{
    return Text("The extract cannot be written over the CSV file it is made from.")
        .Append(CsvTrailer(csvPath));
}

Text ExtractOverMapMessage(std::string_view mapPath)
{
    return Text("The extract cannot be written over the map file it is made with.")
        .Append(MapTrailer(mapPath));
}

Text ExtractExistsMessage(std::string_view extractPath)
{
    // Here the trailer is built inline and names the extract, not the CSV or map file.
    Text message("The file exists already and is kept. Name the extract with -o, or replace the file with "
                 "--force.\r\n\r\nEXTRACT = ");
    return message.AppendPath(extractPath);
}

Text CannotReadMessage(std::string_view systemText, const Text& trailer)
{
    return Text("Cannot read the file. ").Append(systemText).Append(trailer);
}

std::string RowsAboveHeaderNote(std::uint64_t rows, std::uint64_t headerRow)
{
    // Rows 2 and headerRow 3 give "2 rows above the header row (row 3) skipped."
    return std::to_string(rows) + (rows == 1 ? " row" : " rows") + " above the header row (row "
        + std::to_string(headerRow) + ") skipped.";
}

std::string UnnamedColumnNote(std::size_t column)
{
    return "Column " + ColumnLetters(column) + " skipped: it has no header.";
}

CellRefusal UnnamedColumnRefusal(std::uint64_t headerRow)
{
    // The first text says what is wrong with the cell; the second says what to do, naming the
    // header row by its number.
    return {"the column has no header.",
        "name its field in the header row (row " + std::to_string(headerRow)
            + "), or skip the column with --ignore-unknown."};
}

Text HeaderRowNotFoundMessage(std::uint64_t headerRow, std::string_view csvPath)
{
    // Covers both a header row given as blank and one beyond the file's last line.
    return Text("Row " + std::to_string(headerRow)
        + ", given as the header row, is blank or past the end of the CSV file.")
        .Append(CsvTrailer(csvPath));
}

std::string SkippedColumnNote(std::size_t column, std::string_view header, std::string_view formName)
{
    return "Column " + ColumnLetters(column) + " skipped: the header " + Quoted(header)
        + " names no field of " + std::string(formName) + ".";
}

} // namespace tbdm
