#include "core/csv/CsvImport.h"
#include "core/messages/ExtractFormat.h"

#include "core/csv/BlankRow.h"
#include "core/csv/CsvMessages.h"
#include "core/csv/ImportProblems.h"
#include "core/csv/RowJudgement.h"
#include "core/extract/ExtractFile.h"
#include "core/extract/ExtractPaths.h"
#include "core/extract/SegmentChecks.h"
#include "core/io/SafeFileWriter.h"
#include "core/messages/ProgramTexts.h"
#include "core/messages/UserError.h"
#include "core/schema/FormCatalogue.h"
#include "core/template/TemplateText.h"
#include "core/text/TextHelpers.h"

namespace tbdm {
namespace {

struct HeaderRow {
    std::uint64_t number = 0;
    std::vector<std::string> headers;
};

// The first row that is not blank.
HeaderRow ReadHeaderRow(CsvReader& reader, const std::string& csvPath)
{
    CsvRow row;
    while (reader.Next(row)) {
        if (IsBlankRow(row))
            continue;
        HeaderRow header{row.number, {}};
        for (std::size_t i = 0; i < row.cells.size(); ++i)
            reader.AppendText(row.cells[i], row.number, i + 1, header.headers.emplace_back());
        return header;
    }
    throw UserError(NoHeaderRowMessage(csvPath));
}

std::string ExtractHead(
    std::string_view formName, const std::vector<Field>& fields, const std::vector<bool>& ticked)
{
    std::vector<TemplateField> rows;
    rows.reserve(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i)
        rows.push_back({fields[i].label, ticked[i]});
    std::string head = std::string(kFormPrefix) + std::string(formName);
    head.append(kCrLf).append(BuildKeyLine(rows)).append(kCrLf).append(kBeginDataMarker).append(kCrLf);
    return head;
}

// A value that reads as a marker would end the data block early and drop the records after it.
void CheckNotMarker(std::string_view value, std::uint64_t row, std::size_t column, const Text& trailer)
{
    for (std::string_view marker : {kBeginDataMarker, kEndDataMarker}) {
        if (EqualsIgnoreAsciiCase(Trim(value), marker))
            throw UserError(CellFaultMessage(row, column, MarkerCellText(marker), trailer));
    }
}

struct RecordContext {
    CsvReader* reader;
    const ColumnMapping* mapping;
    std::size_t headerCells;
    const Text* trailer;
    RowJudge* judge;
    ImportProblems* problems;
    std::vector<std::size_t>* cellEnds; // where each carried cell's text ends in the record
};

// Appends one record's values, each followed by CR LF, to record, as the judgement of its cells
// writes them; a cell it refuses goes to the problems instead.
void AppendRecord(const CsvRow& row, const RecordContext& context, std::string& record)
{
    if (row.cells.size() != context.headerCells) {
        const std::size_t column = std::min(row.cells.size(), context.headerCells) + 1;
        throw UserError(CellFaultMessage(
            row.number, column, CellCountText(row.cells.size(), context.headerCells), *context.trailer));
    }
    const std::vector<std::size_t>& columns = context.mapping->columnsInFieldOrder;
    std::vector<std::size_t>& ends = *context.cellEnds;
    ends.clear();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::size_t column = columns[i];
        const std::size_t start = record.size();
        context.reader->AppendText(
            context.judge->Readable(i, row.cells[column]), row.number, column + 1, record);
        CheckNotMarker(std::string_view(record).substr(start), row.number, column + 1, *context.trailer);
        ends.push_back(record.size());
        record.append(kCrLf);
    }
    context.judge->JudgeRecord(row.number, record, ends, *context.problems);
}

// The extract replaces whatever its path names, so it must name neither file it is made from.
void CheckExtractOverNoInput(const CsvImportRequest& request)
{
    if (IsSameFile(request.csvPath, request.extractPath))
        throw UserError(ExtractOverCsvMessage(request.csvPath));
    if (request.mapPath && IsSameFile(*request.mapPath, request.extractPath))
        throw UserError(ExtractOverMapMessage(*request.mapPath));
}

} // namespace

std::string ExtractNameForCsv(std::string_view csvPath)
{
    FolderAndName parts = SplitFolderAndName(csvPath);
    const auto dot = parts.name.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        parts.name.erase(dot);
    return parts.folder + parts.name + ".txt";
}

CsvImportResult ImportCsv(const CsvImportRequest& request)
{
    const Text trailer = CsvTrailer(request.csvPath);
    CheckExtractOverNoInput(request);
    const std::vector<Field> fields = LoadFields(request.formNumber);
    CsvImportResult result;
    result.formName = kFormCatalogue[request.formNumber & 0x7F];
    std::optional<std::vector<HeaderMapEntry>> map;
    if (request.mapPath)
        map = ReadHeaderMap(*request.mapPath);

    const ExtractFile csv(request.csvPath);
    CsvReader reader(csv.Handle(), request.format, trailer, request.readBufferSize);
    const HeaderRow header = ReadHeaderRow(reader, request.csvPath);
    const Text mapTrailer = request.mapPath ? MapTrailer(*request.mapPath) : Text();
    ColumnMapping mapping = MapColumns(header.headers,
        {&fields, result.formName, map ? &*map : nullptr, request.unknownColumns, header.number, &trailer,
            &mapTrailer});
    if (mapping.columnsInFieldOrder.empty())
        throw UserError(NoColumnMappedMessage(result.formName, request.csvPath));
    result.skippedNotes = std::move(mapping.skippedNotes);

    SafeFileWriter writer(request.extractPath);
    writer.Write(ExtractHead(result.formName, fields, mapping.ticked));
    const SystemClock clock;
    RowJudge judge(fields, mapping, header.headers, reader.Encoding(), clock);
    ImportProblems problems;
    std::vector<std::size_t> cellEnds;
    const RecordContext context{
        &reader, &mapping, header.headers.size(), &trailer, &judge, &problems, &cellEnds};
    std::string record;
    CsvRow row;
    while (reader.Next(row)) {
        if (IsBlankRow(row))
            continue;
        record.clear();
        AppendRecord(row, context, record);
        writer.Write(record);
        ++result.recordCount;
    }
    // An extract without records converts to an empty output: nothing a person meant to make.
    if (result.recordCount == 0)
        throw UserError(NoDataRowsMessage(request.csvPath));
    judge.AddColumnRefusals(problems);
    problems.ThrowIfAny(trailer);
    result.roundedCells = judge.RoundedCells();
    writer.Write(std::string(kEndDataMarker).append(kCrLf));
    writer.Commit();
    return result;
}

} // namespace tbdm
