#include "core/csv/CsvImport.h"
#include "core/messages/ExtractFormat.h"

#include "core/csv/BlankRow.h"
#include "core/csv/CsvMessages.h"
#include "core/csv/HeaderRowSearch.h"
#include "core/csv/ImportProblems.h"
#include "core/csv/RowJudgement.h"
#include "core/csv/UnnamedColumns.h"
#include "core/extract/ExtractFile.h"
#include "core/extract/ExtractPaths.h"
#include "core/extract/SegmentChecks.h"
#include "core/io/FileReplacement.h"
#include "core/io/SafeFileWriter.h"
#include "core/messages/ProgramTexts.h"
#include "core/messages/UserError.h"
#include "core/schema/FormCatalogue.h"
#include "core/template/TemplateText.h"
#include "core/text/TextHelpers.h"

namespace tbdm {
namespace {

struct FormFields {
    const std::vector<Field>* fields;
    const std::vector<HeaderMapEntry>* map;
};

HeaderRow ReadHeaderRow(
    RowSource& reader, const CsvImportRequest& request, const FormFields& form, CsvImportResult& result)
{
    const HeaderRow header
        = FindHeaderRow(reader, {form.fields, form.map, request.headerRow, request.csvPath});
    result.headerRow = header.number;
    result.rowsAboveHeader = header.rowsAbove;
    return header;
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

// Where the extract goes: its file, or when the import is only looked at, nowhere or the copy
// asked for.
class ExtractSink {
public:
    explicit ExtractSink(const CsvImportRequest& request)
    {
        if (!request.inspection)
            m_writer.emplace(request.extractPath);
        else if (!request.inspection->extractCopyPath.empty())
            m_writer.emplace(request.inspection->extractCopyPath);
    }
    void Write(std::string_view bytes)
    {
        if (m_writer)
            m_writer->Write(bytes);
    }
    void Commit()
    {
        if (m_writer)
            m_writer->Commit();
    }

private:
    std::optional<SafeFileWriter> m_writer;
};

struct RecordContext {
    RowSource* reader;
    const ColumnMapping* mapping;
    const std::vector<std::string>* headers;
    const Text* trailer;
    UnnamedColumns* unnamed;
    RowJudge* judge;
    ImportProblems* problems;
    std::vector<std::size_t>* cellEnds; // where each carried cell's text ends in the record
    ImportInspection* inspection; // null unless the import is looked at
};

// A record just made (its values each followed by CR LF), kept while an inspection wants more.
void KeepRecord(std::uint64_t row, std::string_view record, ImportInspection* inspection)
{
    if (!inspection || inspection->records.size() >= inspection->recordsWanted)
        return;
    InspectedRecord& kept = inspection->records.emplace_back();
    kept.row = row;
    for (std::size_t end = record.find(kCrLf); end != std::string_view::npos; end = record.find(kCrLf)) {
        kept.values.emplace_back(record.substr(0, end));
        record.remove_prefix(end + kCrLf.size());
    }
}

// A value that reads as a marker would end the data block early and drop the records after it;
// text is the value without its surrounding blanks.
void CheckNotMarker(
    std::string_view text, std::uint64_t row, std::size_t column, const RecordContext& context)
{
    if (text.empty() || text.front() != '{') // as both markers start: nearly every value leaves here
        return;
    for (std::string_view marker : {kBeginDataMarker, kEndDataMarker}) {
        if (EqualsIgnoreAsciiCase(text, marker))
            throw UserError(CellFaultMessage(
                SheetPlace(row, column, context.headers), MarkerCellText(marker), *context.trailer));
    }
}

// Appends one record's values, each followed by CR LF, to records, as the judgement of its cells
// writes them; a cell it refuses goes to the problems instead.
void AppendRecord(const CsvRow& row, const RecordContext& context, std::string& records)
{
    const std::size_t headerCells = context.headers->size();
    if (row.cells.size() != headerCells) {
        const std::size_t column = std::min(row.cells.size(), headerCells) + 1;
        throw UserError(CellFaultMessage(SheetPlace(row.number, column, context.headers),
            CellCountText(row.cells.size(), headerCells), *context.trailer));
    }
    const std::vector<std::size_t>& columns = context.mapping->columnsInFieldOrder;
    std::vector<std::size_t>& ends = *context.cellEnds;
    ends.clear();
    const std::size_t recordStart = records.size();
    const bool ascii = context.reader->IsAscii(); // holds no MINUS SIGN to read
    context.judge->StartRecord();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::size_t column = columns[i];
        const std::size_t start = records.size();
        const std::string_view raw = row.cells[column];
        context.reader->AppendText(
            ascii ? raw : context.judge->Readable(i, raw), row.number, column + 1, records);
        const std::string_view text = Trim(std::string_view(records).substr(start));
        CheckNotMarker(text, row.number, column + 1, context);
        context.judge->GlanceAt(i, text);
        ends.push_back(records.size());
        records.append(kCrLf);
    }
    context.judge->JudgeRecord(row.number, records, recordStart, ends, *context.problems);
}

// Often enough for a progress line, rarely enough to cost nothing beside a row's work.
constexpr std::uint64_t kRecordsBetweenProgress = 4096;

void TellProgress(
    const RowSource& reader, std::uint64_t csvSize, std::uint64_t records, ConversionObserver* observer)
{
    if (observer && !observer->ContinueRun({reader.BytesRead(), csvSize, records}))
        throw RunCancelled();
}

// Records go to the writer a block at a time: a block so large that it is written as it is,
// not copied once more.
constexpr std::size_t kRecordsBlockSize = kReplaceBlockSize;

// Writes a record for every row after the header row that is not blank; the count written.
std::uint64_t WriteRecords(const RecordContext& context, const CsvImportRequest& request,
    std::uint64_t csvSize, ExtractSink& writer, SheetPlaces& places)
{
    std::uint64_t records = 0;
    std::string block;
    CsvRow row;
    while (context.reader->Next(row)) {
        if (IsBlankRow(row)) {
            context.problems->EndRow(); // a workbook's row whose every value was refused
            continue;
        }
        const std::size_t recordStart = block.size();
        AppendRecord(row, context, block);
        KeepRecord(row.number, std::string_view(block).substr(recordStart), context.inspection);
        context.unnamed->Check(row, context.reader->Encoding(), *context.problems);
        context.problems->EndRow();
        if (block.size() >= kRecordsBlockSize) {
            writer.Write(block);
            block.clear();
        }
        places.AddRecord(row.number);
        if (++records % kRecordsBetweenProgress == 0)
            TellProgress(*context.reader, csvSize, records, request.observer);
    }
    writer.Write(block);
    TellProgress(*context.reader, csvSize, records, request.observer);
    return records;
}

struct ImportStage {
    RowSource* reader;
    const HeaderRow* header;
    const ColumnMapping* mapping;
    const std::vector<Field>* fields;
    const Text* trailer;
};

// Judges and writes every record; throws the refused cells, when there are any, after the last.
std::uint64_t WriteJudgedRecords(const ImportStage& stage, const CsvImportRequest& request,
    std::uint64_t csvSize, ExtractSink& writer, ImportProblems& problems, CsvImportResult& result)
{
    UnnamedColumns unnamed(stage.mapping->unnamedColumns, stage.header->number, request.unknownColumns);
    const SystemClock clock;
    RowJudge judge(*stage.fields, *stage.mapping, stage.header->headers, stage.reader->Encoding(), clock);
    std::vector<std::size_t> cellEnds;
    const RecordContext context{stage.reader, stage.mapping, &stage.header->headers, stage.trailer, &unnamed,
        &judge, &problems, &cellEnds, request.inspection};
    const std::uint64_t records = WriteRecords(context, request, csvSize, writer, result.places);
    judge.AddColumnRefusals(problems); // none without records
    if (ImportInspection* inspection = request.inspection) {
        inspection->recordCount = records;
        inspection->refused = problems.Listed();
        inspection->refusedCount = problems.Count();
    }
    // An extract without records converts to an empty output: nothing a person meant to make.
    if (records == 0)
        throw UserError(NoDataRowsMessage(request.csvPath));
    if (!request.inspection)
        problems.ThrowIfAny(*stage.trailer);
    result.roundedCells = judge.RoundedCells();
    std::ranges::move(unnamed.SkippedNotes(), std::back_inserter(result.skippedNotes));
    return records;
}

ColumnMapping MapHeaderRow(const HeaderRow& header, const FormFields& form, const CsvImportRequest& request,
    const Text& trailer, CsvImportResult& result)
{
    const Text mapTrailer = request.mapPath ? MapTrailer(*request.mapPath) : Text();
    const MappingRequest mappingRequest{
        form.fields, result.formName, form.map, request.unknownColumns, header.number, &trailer, &mapTrailer};
    ColumnMapping mapping = request.columnFields
        ? MapChosenColumns(header.headers, *request.columnFields, mappingRequest)
        : MapColumns(header.headers, mappingRequest);
    if (mapping.columnsInFieldOrder.empty())
        throw UserError(NoColumnMappedMessage(result.formName, request.csvPath));
    result.skippedNotes = std::move(mapping.skippedNotes);
    return mapping;
}

SheetColumns DataColumns(const HeaderRow& header, const ColumnMapping& mapping,
    const std::vector<Field>& fields, const CsvImportRequest& request, ImportProblems& problems)
{
    SheetColumns columns{&header.headers, {}, header.number, request.unknownColumns, &problems};
    columns.kinds.resize(header.headers.size());
    std::size_t field = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (mapping.ticked[i])
            columns.kinds[mapping.columnsInFieldOrder[field++]] = KindOfField(fields[i]);
    }
    return columns;
}

// The header row and what its headers name, before the mapping can fail.
void InspectHeaderRow(const HeaderRow& header, const FormFields& form, ImportInspection& inspection)
{
    inspection.headerRow = header.number;
    inspection.headerNamesField = header.namesField;
    // A sheet read again starts afresh.
    inspection.columns.clear();
    inspection.records.clear();
    for (const std::string& text : header.headers)
        inspection.columns.push_back({text, MatchHeader(text, *form.fields, form.map)});
}

// The extract replaces whatever its path names, so it must name neither file it is made from.
void CheckExtractOverNoInput(const CsvImportRequest& request)
{
    if (request.inspection)
        return;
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
    const ExtractFile csv(request.csvPath);
    CsvReader reader(csv.Handle(), request.format, trailer, request.readBufferSize);
    reader.NameCellsAsSheet(nullptr);
    if (request.inspection) {
        request.inspection->delimiter = reader.Delimiter();
        request.inspection->encoding = reader.Encoding();
    }
    return ImportRows(request, {&reader, csv.Size(), &trailer});
}

CsvImportResult ImportRows(const CsvImportRequest& request, const RowsToImport& rows)
{
    RowSource& reader = *rows.source;
    const Text& trailer = *rows.trailer;
    CheckExtractOverNoInput(request);
    const std::vector<Field> fields = LoadFields(request.formNumber);
    CsvImportResult result;
    result.formName = kFormCatalogue[request.formNumber & 0x7F];
    std::optional<std::vector<HeaderMapEntry>> map;
    if (request.mapPath)
        map = ReadHeaderMap(*request.mapPath);

    const FormFields form{&fields, map ? &*map : nullptr};
    const HeaderRow header = ReadHeaderRow(reader, request, form, result);
    if (request.inspection)
        InspectHeaderRow(header, form, *request.inspection);
    const ColumnMapping mapping = MapHeaderRow(header, form, request, trailer, result);
    if (request.inspection)
        request.inspection->columnsInFieldOrder = mapping.columnsInFieldOrder;
    ImportProblems problems;
    reader.StartData(DataColumns(header, mapping, fields, request, problems));
    result.places = SheetPlaces(header.headers, mapping.columnsInFieldOrder);
    if (!request.inspection && request.existingExtract == ExistingExtract::Keep
        && ExtractFileExists(request.extractPath))
        throw UserError(ExtractExistsMessage(request.extractPath));
    ExtractSink writer(request);
    writer.Write(ExtractHead(result.formName, fields, mapping.ticked));
    result.recordCount = WriteJudgedRecords(
        {&reader, &header, &mapping, &fields, &trailer}, request, rows.totalBytes, writer, problems, result);
    writer.Write(std::string(kEndDataMarker).append(kCrLf));
    writer.Commit();
    result.hiddenRows = reader.HiddenRows();
    std::ranges::move(reader.SkippedNotes(), std::back_inserter(result.skippedNotes));
    return result;
}

} // namespace tbdm
