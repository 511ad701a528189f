/*
 * Chooses how to import a file by its leading bytes. A zip archive is opened as an .xlsx or .ods
 * book, a compound file is refused with advice that depends on whether it holds an EncryptionInfo
 * stream, and anything else goes to ImportCsv. For a book, the sheets are listed into the
 * inspection, one is chosen by number, by name or as the first visible, and its rows go through
 * WorkbookRows into ImportRows. A SheetReadAgain brings one more read of that sheet, and a
 * WorkbookFault becomes a UserError naming the broken part.
 */
#include "core/workbook/SpreadsheetImport.h"

#include "core/csv/CsvMessages.h"
#include "core/csv/FileSignature.h"
#include "core/extract/ExtractFile.h"
#include "core/messages/UserError.h"
#include "core/schema/FormCatalogue.h"
#include "core/text/TextHelpers.h"
#include "core/workbook/Ole2Streams.h"
#include "core/workbook/WorkbookFault.h"
#include "core/workbook/WorkbookMessages.h"
#include "core/workbook/WorkbookRows.h"
#include "core/workbook/Workbooks.h"
#include "core/workbook/ZipFile.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace tbdm {
namespace {

// The OpenDocument spreadsheet's own declaration of what it is, stored first in its archive.
constexpr std::string_view kOdsMimeType = "application/vnd.oasis.opendocument.spreadsheet";

// An .xlsx is tried first; an .ods also needs its mimetype part, read up to 256 bytes and trimmed,
// to equal kOdsMimeType. Any other zip is refused.
std::unique_ptr<WorkbookBook> OpenBook(const ZipArchive& archive, std::string_view path)
{
    if (archive.Find("xl/workbook.xml"))
        return OpenXlsxBook(archive);
    if (archive.Find("mimetype") && archive.Find("content.xml")
        && Trim(archive.ReadAll("mimetype", 256)) == kOdsMimeType)
        return OpenOdsBook(archive);
    throw UserError(OtherZipMessage(path));
}

// Turns a number counted from 1 into an index: "3" gives 2, while "0", "", "2x", "-1" or a value
// too big for size_t give none.
std::optional<std::size_t> SheetNumber(std::string_view wanted)
{
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(wanted.data(), wanted.data() + wanted.size(), number);
    if (error != std::errc() || end != wanted.data() + wanted.size() || number == 0)
        return std::nullopt;
    return number - 1;
}

// The sheet a person named: by its number, else by its name (as written, else in any case).
std::size_t NamedSheet(WorkbookBook& book, std::string_view wanted, const Text& trailer)
{
    const std::vector<SheetEntry>& sheets = book.Sheets();
    // A number past the last sheet is then tried as a name, so a sheet called "7" is still found
    // in a book of three sheets.
    if (const std::optional<std::size_t> index = SheetNumber(wanted); index && *index < sheets.size())
        return *index;
    // The exact pass runs first, so a name that matches in case wins over one that differs only in
    // case.
    for (const bool exact : {true, false}) {
        const auto found = std::ranges::find_if(sheets, [&](const SheetEntry& sheet) {
            return exact ? sheet.name == wanted : EqualsIgnoreAsciiCase(sheet.name, wanted);
        });
        if (found != sheets.end())
            return static_cast<std::size_t>(found - sheets.begin());
    }
    throw UserError(SheetNotFoundMessage(wanted, sheets, trailer));
}

std::size_t ChosenSheet(WorkbookBook& book, const std::optional<std::string>& wanted, const Text& trailer)
{
    if (wanted)
        return NamedSheet(book, *wanted, trailer);
    if (const std::optional<std::size_t> first = book.FirstVisibleSheet())
        return *first;
    throw UserError(EverySheetHiddenMessage(book.Sheets(), trailer));
}

CsvImportResult ImportSheet(const CsvImportRequest& request, WorkbookBook& book, std::size_t index)
{
    std::unique_ptr<SheetRows> sheet = book.OpenSheet(index);
    const std::string name(sheet->Name());
    const Text trailer = WorkbookTrailer(request.csvPath, name);
    const std::string formName(kFormCatalogue[request.formNumber & 0x7F]);
    WorkbookRows rows(*sheet, book.Uses1904Dates(), trailer,
        [&] { return NoHeaderInSheetMessage(name, formName, book.Sheets(), trailer); });
    CsvImportResult result = ImportRows(request, {&rows, sheet->FileBytes(), &trailer});
    result.sheetName = name;
    return result;
}

// The workbook's sheets, for a person to choose from, before the choice can fail.
void InspectSheets(WorkbookBook& book, ImportInspection& inspection)
{
    inspection.sheets.clear();
    for (const SheetEntry& sheet : book.Sheets())
        inspection.sheets.push_back({sheet.name, sheet.hidden});
}

CsvImportResult ImportBook(const CsvImportRequest& request, WorkbookBook& book)
{
    if (request.inspection)
        InspectSheets(book, *request.inspection);
    const std::size_t index = ChosenSheet(book, request.sheet, WorkbookTrailer(request.csvPath));
    if (request.inspection)
        request.inspection->sheet = index;
    // A second SheetReadAgain is not caught and leaves this function.
    try {
        return ImportSheet(request, book, index);
    } catch (const SheetReadAgain&) { // nothing was written: the extract is made whole or not at all
        return ImportSheet(request, book, index);
    }
}

CsvImportResult ImportWorkbook(const CsvImportRequest& request, const ExtractFile& file)
{
    const Text trailer = WorkbookTrailer(request.csvPath);
    // Only WorkbookFault is turned into a message naming the failed part; by the time the handler
    // runs, the book and the archive have been destroyed.
    try {
        const ZipArchive archive(file.Handle(), file.Size());
        const std::unique_ptr<WorkbookBook> book = OpenBook(archive, request.csvPath);
        return ImportBook(request, *book);
    } catch (const WorkbookFault& fault) {
        throw UserError(BrokenWorkbookMessage(fault.Part(), fault.what(), trailer));
    }
}

Workbook SignatureOf(const ExtractFile& file)
{
    // A file shorter than 8 bytes passes only the bytes it has.
    std::array<char, 8> head{};
    const std::size_t read = ReadFileAt(file.Handle(), 0, head.data(), head.size());
    return WorkbookSignature(std::string_view(head.data(), read));
}

} // namespace

CsvImportResult ImportSpreadsheet(const CsvImportRequest& request)
{
    {
        const ExtractFile file(request.csvPath);
        switch (SignatureOf(file)) {
        case Workbook::Zip:
            return ImportWorkbook(request, file);
        case Workbook::Ole2:
            throw UserError(Ole2HasStream(file.Handle(), file.Size(), "EncryptionInfo")
                    ? EncryptedWorkbookMessage(request.csvPath)
                    : LegacyWorkbookMessage(request.csvPath));
        case Workbook::None:
            break;
        }
    }
    // A sheet means nothing for CSV, so asking for one is refused rather than ignored.
    if (request.sheet)
        throw UserError(SheetOfCsvMessage(request.csvPath));
    return ImportCsv(request);
}

} // namespace tbdm
