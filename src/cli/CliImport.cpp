/*
 * Runs the import command: ReadImportArguments fills ImportArguments, FindFormNumber resolves
 * FORM, and ImportRequest turns both into a CsvImportRequest. ImportSpreadsheet then writes the
 * extract while a TerminalProgress observer draws on err. ReportImport prints notes on err and
 * counts on out, then the next command to run; with --verify it first checks the whole extract and
 * prints any problems by sheet place. Misuse goes through MisuseError, and a UserError from the
 * import becomes an error box with exit 1.
 */
#include "cli/CliImport.h"

#include "app/report/ReportFormats.h"
#include "app/report/SheetProblemPlace.h"
#include "cli/CliArguments.h"
#include "cli/CliCommands.h"
#include "cli/CliOutput.h"
#include "cli/CommandWord.h"
#include "cli/TerminalProgress.h"
#include "core/csv/CsvImport.h"
#include "core/csv/CsvMessages.h"
#include "core/extract/ExtractMessages.h"
#include "core/extract/ExtractPaths.h"
#include "core/messages/ProgramTexts.h"
#include "core/messages/UserError.h"
#include "core/text/TextHelpers.h"
#include "core/workbook/SpreadsheetImport.h"

#include <optional>
#include <string>
#include <vector>

namespace tbdm::cli {
namespace {

enum class VerifyAfterImport { No, Yes };

// Filled by ReadImportArguments; an absent option leaves its default, so by default unknown
// columns are refused, nothing is verified and an existing extract is kept.
struct ImportArguments {
    std::vector<std::string_view> positional; // FORM and the spreadsheet file
    std::optional<std::string_view> output;
    std::optional<std::string_view> map;
    // --delimiter and --encoding each set one member; a part not given keeps CsvFormat's default.
    CsvFormat format;
    UnknownColumns unknownColumns = UnknownColumns::Refuse;
    // A 1-based row, never 0; empty lets the import find the header row itself.
    std::optional<std::uint64_t> headerRow;
    std::optional<std::string_view> sheet;
    VerifyAfterImport verify = VerifyAfterImport::No;
    // An extract of the default name may be the person's own: replaced only when asked.
    ExistingExtract existing = ExistingExtract::Keep;
};

// "," and ";" stand for themselves, and "tab" in any case or a literal tab character gives '\t';
// for example "TAB" is accepted and "|" is refused.
ArgumentError TakeDelimiter(std::string_view value, CsvFormat& format)
{
    if (value == "," || value == ";")
        format.delimiter = value.front();
    else if (EqualsIgnoreAsciiCase(value, "tab") || value == "\t")
        format.delimiter = '\t';
    else
        return "--delimiter takes , or ; or tab";
    return std::nullopt;
}

// Names are compared ignoring ASCII case, so "UTF-8" and "Windows-1252" match too; anything else,
// such as "latin1", is refused.
ArgumentError TakeEncoding(std::string_view value, CsvFormat& format)
{
    if (EqualsIgnoreAsciiCase(value, "utf-8"))
        format.encoding = CsvEncoding::Utf8;
    else if (EqualsIgnoreAsciiCase(value, "windows-1252"))
        format.encoding = CsvEncoding::Windows1252;
    else
        return "--encoding takes utf-8 or windows-1252";
    return std::nullopt;
}

// ParseCount refuses empty text, signs, blanks and overflow; 0 is refused separately since rows
// count from 1, so "0" and "" both get this message quoting the value.
ArgumentError TakeHeaderRow(std::string_view value, std::optional<std::uint64_t>& headerRow)
{
    const auto row = ParseCount(value);
    if (!row || *row == 0)
        return "--header-row needs a row number of 1 or more, not \"" + std::string(value) + "\"";
    headerRow = *row;
    return std::nullopt;
}

// Option handlers write into parsed and every other argument goes to takePositional; exactly two
// positionals must remain, the second non-empty, so "import 3 data.csv extra" fails.
ArgumentError ReadImportArguments(std::span<const std::string_view> args, ImportArguments& parsed)
{
    const Option options[] = {
        Flag("--ignore-unknown", parsed.unknownColumns, UnknownColumns::Skip),
        Flag("--verify", parsed.verify, VerifyAfterImport::Yes),
        Flag("--force", parsed.existing, ExistingExtract::Replace),
        Keeping("-o", OptionValue::NotEmpty, parsed.output),
        Keeping("--map", OptionValue::NotEmpty, parsed.map),
        Keeping("--sheet", OptionValue::NotEmpty, parsed.sheet),
        {"--delimiter", OptionValue::NotEmpty,
            [&](std::string_view value) { return TakeDelimiter(value, parsed.format); }},
        {"--encoding", OptionValue::NotEmpty,
            [&](std::string_view value) { return TakeEncoding(value, parsed.format); }},
        {"--header-row", OptionValue::Any,
            [&](std::string_view value) { return TakeHeaderRow(value, parsed.headerRow); }},
    };
    const auto takePositional = [&](std::string_view arg) -> ArgumentError {
        // A lone "-" passes as a positional; only longer words starting with a dash count as
        // unknown options.
        if (arg.starts_with("-") && arg.size() > 1)
            return "unknown option " + std::string(arg);
        parsed.positional.push_back(arg);
        return std::nullopt;
    };
    if (ArgumentError error = ParseArguments(args, {options, takePositional}))
        return error;
    if (parsed.positional.size() != 2 || parsed.positional[1].empty())
        return std::string("import takes a FORM and a spreadsheet file (.xlsx, .ods or .csv)");
    return std::nullopt;
}

// Relies on the two positionals ReadImportArguments guarantees; without -o the extract path is
// derived from the absolute data path by ExtractNameForCsv.
CsvImportRequest ImportRequest(const ImportArguments& parsed, std::uint8_t formNumber)
{
    CsvImportRequest request;
    request.formNumber = formNumber;
    request.csvPath = MakeAbsolute(parsed.positional[1]);
    request.extractPath = parsed.output ? MakeAbsolute(*parsed.output) : ExtractNameForCsv(request.csvPath);
    if (parsed.map)
        request.mapPath = MakeAbsolute(*parsed.map);
    request.format = parsed.format;
    request.unknownColumns = parsed.unknownColumns;
    // With -o the person named the target.
    request.existingExtract = parsed.output ? ExistingExtract::Replace : parsed.existing;
    request.headerRow = parsed.headerRow;
    if (parsed.sheet)
        request.sheet = std::string(*parsed.sheet);
    return request;
}

// For example 1 record from sheet "Data" gives 1 record from the sheet "Data" written to PATH; the
// sheet part is dropped when sheetName is empty.
std::string WrittenText(const CsvImportResult& result, std::string_view extractPath)
{
    std::string text
        = std::to_string(result.recordCount) + (result.recordCount == 1 ? " record" : " records");
    if (!result.sheetName.empty())
        text += " from the sheet \"" + result.sheetName + "\"";
    return text + " written to " + std::string(extractPath);
}

// Every problem of the extract just written, each named by the cell it came from; the
// verification's summary when there is none.
int VerifyImported(const CsvImportResult& result, const std::string& extractPath, const CliOptions& options,
    std::ostream& out, std::ostream& err)
{
    // The check gets its own progress line and the default problem limit, since import takes no
    // --limit.
    const SystemClock clock;
    TerminalProgress progress(err, options.progressLine);
    const ProblemReport report = CheckWholeExtract(
        extractPath, progress, ConversionSettingsFor(options, clock), app::kDefaultProblemLimit);
    progress.Clear();
    if (!report.Valid()) {
        PrintReport(out, app::ReportAsTextInSheet(report, result.places));
        return kExitFailure;
    }
    PrintMessage(out, VerificationSummaryText(extractPath, report.formName, report.records));
    return kExitOk;
}

std::string HiddenRowsText(std::uint64_t rows)
{
    return std::to_string(rows) + (rows == 1 ? " record" : " records")
        + " from rows the sheet hides or filters out: hidden rows are data all the same.";
}

std::string RoundedText(std::uint64_t cells)
{
    return std::to_string(cells) + (cells == 1 ? " amount" : " amounts")
        + " rounded to cents: the spreadsheet wrote floating-point noise after the cents.";
}

// What was written and what to run next, the extract verified first when asked for.
int ReportImport(const CsvImportResult& result, const std::string& extractPath, VerifyAfterImport verify,
    const CliOptions& options, std::ostream& out, std::ostream& err)
{
    // Notes go to err and results to out, so out holds only what was written and the next step.
    if (result.rowsAboveHeader > 0)
        PrintMessage(err, RowsAboveHeaderNote(result.rowsAboveHeader, result.headerRow));
    for (const std::string& note : result.skippedNotes)
        PrintMessage(err, note);
    PrintMessage(out, WrittenText(result, extractPath));
    if (result.roundedCells > 0)
        PrintMessage(out, RoundedText(result.roundedCells));
    if (result.hiddenRows > 0)
        PrintMessage(out, HiddenRowsText(result.hiddenRows));
    // Without --verify the next step is verify; after a clean verify it becomes convert, and a
    // failed verify returns 1 with no next step.
    std::string_view next = "verify";
    if (verify == VerifyAfterImport::Yes) {
        out << '\n';
        if (VerifyImported(result, extractPath, options, out, err) != kExitOk)
            return kExitFailure;
        next = "convert";
    }
    // CommandWord quotes the path where needed so the suggested command can be typed into this
    // system's shell as printed.
    out << "\nNext: tbdatamerge-cli " << next << ' ' << CommandWord(extractPath) << '\n';
    return kExitOk;
}

} // namespace

// Arguments are checked in full before the form is looked up, and the import starts only after
// both succeed.
int RunImport(
    std::span<const std::string_view> args, const CliOptions& options, std::ostream& out, std::ostream& err)
{
    ImportArguments parsed;
    if (const ArgumentError error = ReadImportArguments(args, parsed))
        return MisuseError(err, *error);
    // FindFormNumber is given err to report on; an unknown form gives exit 1 without the usage
    // exit.
    const auto formNumber = FindFormNumber(parsed.positional[0], err);
    if (!formNumber)
        return kExitFailure;
    CsvImportRequest request = ImportRequest(parsed, *formNumber);
    TerminalProgress progress(err, options.progressLine, "Importing");
    // The import reports progress through this pointer; progress, a local here, outlives the call.
    request.observer = &progress;
    CsvImportResult result;
    try {
        result = ImportSpreadsheet(request);
    } catch (const UserError& failure) {
        // Cleared before the error box so the box does not share a line with the progress.
        progress.Clear();
        PrintMessage(err, ErrorBoxText(failure.Message()));
        return kExitFailure;
    }
    progress.Clear();
    return ReportImport(result, request.extractPath, parsed.verify, options, out, err);
}

} // namespace tbdm::cli
