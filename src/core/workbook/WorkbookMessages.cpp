/*
 * Builds the texts a person reads when a workbook cannot be imported as asked. Each message states
 * the cause, then either a "Fix:" line or the numbered list of sheets with the hint to choose one,
 * and ends with a trailer naming the file and, where known, the sheet. Callers pass that trailer
 * in, usually made by WorkbookTrailer, so the same file and sheet lines close every message of one
 * import.
 */
#include "core/workbook/WorkbookMessages.h"

#include "core/csv/HeaderRowSearch.h"

#include <string>

namespace tbdm {
namespace {

// The label goes in as our own text; the path goes through AppendPath, as every name taken from
// the file does in these messages.
Text PathTrailer(std::string_view label, std::string_view path)
{
    Text trailer(label);
    trailer.AppendPath(path);
    return trailer;
}

// The sheets in the book's order, numbered as --sheet counts them, hidden ones marked:
//   The workbook's sheets: 1 "Notes", 2 "Payees", 3 "Old" (hidden).
Text SheetList(const std::vector<SheetEntry>& sheets)
{
    Text list("The workbook's sheets:");
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // The first entry is led by a blank and each later one by a comma. Three sheets give " 1
        // \"Notes\", 2 \"Payees\", 3 \"Old\" (hidden)", numbered from 1 as --sheet counts them.
        list.Append(i == 0 ? " " : ", ").Append(std::to_string(i + 1)).Append(" \"");
        list.AppendPath(sheets[i].name).Append("\"").Append(sheets[i].hidden ? " (hidden)" : "");
    }
    return list.Append(".");
}

constexpr std::string_view kChooseSheet
    = "\r\nChoose the sheet that holds the data with --sheet NAME or --sheet N.";

} // namespace

Text WorkbookTrailer(std::string_view path)
{
    return PathTrailer("\r\n\r\nWORKBOOK = ", path);
}

Text WorkbookTrailer(std::string_view path, std::string_view sheet)
{
    // The path trailer comes first, then CR LF "SHEET = " and the name, so the sheet's line stands
    // under the workbook's.
    return WorkbookTrailer(path).Append(PathTrailer("\r\nSHEET = ", sheet));
}

Text EncryptedWorkbookMessage(std::string_view path)
{
    return Text("The workbook is protected with a password, so its cells cannot be read.\r\n"
                "Fix: open it in its spreadsheet program, save a copy without the password (as .xlsx "
                "or .ods), and import that.")
        .Append(WorkbookTrailer(path));
}

Text LegacyWorkbookMessage(std::string_view path)
{
    return Text("The file is a legacy Excel 97-2003 workbook (.xls), which the import does not read.\r\n"
                "Fix: open it in its spreadsheet program, save it as an Excel workbook (.xlsx) or an "
                "OpenDocument spreadsheet (.ods), and import that.")
        .Append(WorkbookTrailer(path));
}

Text OtherZipMessage(std::string_view path)
{
    return Text("The file is a zip archive, but not an .xlsx or .ods workbook.\r\n"
                "Fix: open the sheet in its spreadsheet program, save it as .xlsx, .ods or CSV, and "
                "import that.")
        .Append(WorkbookTrailer(path));
}

Text BrokenWorkbookMessage(std::string_view part, std::string_view what, const Text& trailer)
{
    Text message("The workbook cannot be read: ");
    // An empty part means the archive itself, which leaves out the part clause: "The workbook
    // cannot be read: <what>."
    if (!part.empty())
        message.Append("its part \"").AppendPath(part).Append("\": ");
    // what arrives without a final period; the period here ends it before the Fix line.
    return message.AppendPath(what)
        .Append(".\r\nFix: open the workbook in its spreadsheet program and save it again; if it "
                "does not open there, the file is damaged.")
        .Append(trailer);
}

Text SheetOfCsvMessage(std::string_view path)
{
    return Text("--sheet names a sheet of a workbook; a CSV file has one sheet.")
        .Append(PathTrailer("\r\n\r\nCSV = ", path));
}

Text SheetNotFoundMessage(std::string_view wanted, const std::vector<SheetEntry>& sheets, const Text& trailer)
{
    return Text("The workbook has no sheet \"")
        .AppendPath(wanted)
        .Append("\".\r\n")
        .Append(SheetList(sheets))
        .Append(kChooseSheet)
        .Append(trailer);
}

Text EverySheetHiddenMessage(const std::vector<SheetEntry>& sheets, const Text& trailer)
{
    return Text("Every sheet of the workbook is hidden.\r\n")
        .Append(SheetList(sheets))
        .Append(kChooseSheet)
        .Append(trailer);
}

Text NoHeaderInSheetMessage(std::string_view sheet, std::string_view formName,
    const std::vector<SheetEntry>& sheets, const Text& trailer)
{
    // The count in the text is kHeaderSearchRows, the same limit the header search uses, so the
    // message and the search agree.
    return Text("No row of the sheet \"")
        .AppendPath(sheet)
        .Append("\" names a field of " + std::string(formName) + " in its first "
            + std::to_string(kHeaderSearchRows) + " rows with content.\r\n")
        .Append(SheetList(sheets))
        .Append(kChooseSheet)
        .Append(trailer);
}

} // namespace tbdm
