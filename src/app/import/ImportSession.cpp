#include "app/import/ImportSession.h"

#include "app/import/HeaderMapFile.h"
#include "app/import/ImportProgress.h"
#include "app/import/ImportTexts.h"
#include "app/report/ReportFormats.h"
#include "app/report/Utf8Text.h"
#include "app/ui/ErrorBox.h"
#include "app/ui/FileChoice.h"
#include "core/csv/CellPlace.h"
#include "core/csv/CsvImport.h"
#include "core/extract/ConversionRun.h"
#include "core/io/SafeFileWriter.h"
#include "core/io/TemporaryFiles.h"
#include "core/io/Utf8Path.h"
#include "core/messages/ProgramTexts.h"
#include "core/messages/UserError.h"
#include "core/rules/Clock.h"
#include "core/rules/RegionalSettings.h"
#include "core/schema/TypeCodes.h"
#include "core/text/TextHelpers.h"
#include "core/workbook/SpreadsheetImport.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace tbdm::app {
namespace {

MappingSource SourceOf(HeaderMatch match)
{
    switch (match) {
    case HeaderMatch::Label:
        return MappingSource::Label;
    case HeaderMatch::Number:
        return MappingSource::Number;
    case HeaderMatch::MapEntry:
        return MappingSource::MapEntry;
    case HeaderMatch::None:
        break;
    }
    return MappingSource::None;
}

// A path for an extract no person sees, in a folder of its own in the system's temporary
// folder: another run that writes to the temporary folder clears it of files named as
// abandoned temporaries, which a file there of that name would be taken for in mid-check.
// The folder goes with it; one left behind by a killed run has the temporaries' pattern.
class TemporaryExtract {
public:
    explicit TemporaryExtract(bool wanted)
    {
        if (!wanted)
            return;
        std::error_code error; // without a folder the check reports the extract cannot be opened
        const std::filesystem::path folder
            = std::filesystem::temp_directory_path(error) / RandomTemporaryName();
        if (!error && std::filesystem::create_directory(folder, error) && !error) {
            m_folder = folder;
            m_path = Utf8FromPath(folder / "extract.txt");
        }
    }
    ~TemporaryExtract()
    {
        std::error_code ignored;
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder, ignored);
    }
    TemporaryExtract(const TemporaryExtract&) = delete;
    TemporaryExtract& operator=(const TemporaryExtract&) = delete;

    const std::string& Path() const
    {
        return m_path;
    }

private:
    std::filesystem::path m_folder;
    std::string m_path;
};

bool SameHeader(std::string_view a, std::string_view b)
{
    return EqualsIgnoreAsciiCase(Trim(a), Trim(b));
}

struct SaveDialog {
    std::string_view title;
    std::string proposed;
    std::string_view filter;
    std::string_view extension;
};

// The Save dialog, which asks before it replaces a file.
std::optional<std::string> AskWhereToSave(UserInterface& ui, const SaveDialog& dialog)
{
    FileDialogOptions options;
    options.title = dialog.title;
    options.fileName = Text().AppendPath(dialog.proposed);
    options.filter = dialog.filter;
    options.defaultExtension = dialog.extension;
    options.overwritePrompt = true;
    return ChooseFileToSave(ui, options);
}

std::string FolderAndStem(const std::string& path)
{
    const std::string extract = ExtractNameForCsv(path);
    return extract.substr(0, extract.size() - 4); // without ".txt"
}

} // namespace

std::string MappingSourceText(MappingSource source)
{
    switch (source) {
    case MappingSource::Label:
        return "label";
    case MappingSource::Number:
        return "#N";
    case MappingSource::MapEntry:
        return "map";
    case MappingSource::Remembered:
        return "remembered";
    case MappingSource::ByHand:
        return "chosen by hand";
    case MappingSource::None:
        break;
    }
    return "";
}

ImportSession::ImportSession(
    UserInterface& ui, std::uint8_t formNumber, std::string path, MappingMemory* memory)
    : m_ui(ui)
    , m_formNumber(formNumber)
    , m_path(std::move(path))
    , m_memory(memory)
    , m_fields(LoadFields(formNumber))
{
    Read();
}

std::vector<std::string> ImportSession::FieldChoices() const
{
    std::vector<std::string> choices{std::string(kIgnoreColumnText)};
    for (const Field& field : m_fields) {
        std::string choice = Windows1252ToUtf8(field.label);
        if (const std::optional<std::string_view> hint = TypeCodeHint(field.typeCode))
            choice.append(" (").append(*hint).append(")");
        choices.push_back(std::move(choice));
    }
    return choices;
}

std::uint64_t ImportSession::UnlistedProblems() const
{
    return m_found.refusedCount - std::min<std::uint64_t>(m_found.refusedCount, m_found.refused.size())
        + m_valueCount - std::min<std::uint64_t>(m_valueCount, m_values.size());
}

bool ImportSession::CanSave() const
{
    return !m_error && m_sameField.empty() && m_found.refusedCount == 0 && m_found.recordCount > 0
        && m_valueErrorCount == 0;
}

void ImportSession::ChooseSheet(std::size_t index)
{
    m_sheet = index;
    m_headerRow.reset();
    Read();
}

void ImportSession::SetHeaderRow(std::optional<std::uint64_t> row)
{
    m_headerRow = row;
    Read();
}

void ImportSession::SetDelimiter(std::optional<char> delimiter)
{
    m_format.delimiter = delimiter;
    Read();
}

void ImportSession::SetEncoding(std::optional<CsvEncoding> encoding)
{
    m_format.encoding = encoding;
    Read();
}

void ImportSession::SetColumnField(std::size_t column, std::optional<std::size_t> field)
{
    if (column >= m_mapping.size() || Trim(m_found.columns[column].header).empty())
        return; // a column without a header may hold nothing: it carries no field
    std::erase_if(m_handChoices, [&](const HandChoice& choice) { return choice.column == column; });
    m_handChoices.push_back({column, m_found.columns[column].header, field});
    Read();
}

void ImportSession::Check()
{
    Read(Reading::WithCheck);
}

CsvImportRequest ImportSession::Request() const
{
    CsvImportRequest request;
    request.formNumber = m_formNumber;
    request.csvPath = m_path;
    request.format = m_format;
    // A column that names no field is ignored, as the CLI's --ignore-unknown does.
    request.unknownColumns = UnknownColumns::Skip;
    request.headerRow = m_headerRow;
    if (m_sheet)
        request.sheet = std::to_string(*m_sheet + 1);
    return request;
}

// One reading of the file; chosen, the fields of the columns instead of the headers' matches.
// False when the person cancelled it.
bool ImportSession::Inspect(
    const std::vector<std::optional<std::size_t>>* chosen, const std::string& copyPath)
{
    bool finished = true;
    ImportInspection found;
    found.extractCopyPath = copyPath;
    CsvImportRequest request = Request();
    request.inspection = &found;
    request.columnFields = chosen;
    if (chosen)
        request.headerRow = m_found.headerRow;
    ImportProgress progress(m_ui, Text(kImportProgressText));
    request.observer = &progress;
    m_error.reset();
    try {
        m_places = ImportSpreadsheet(request).places;
    } catch (const UserError& error) {
        m_error = error.Message();
    } catch (const RunCancelled&) {
        m_error = Text(kImportCancelledText);
        finished = false;
    } catch (const std::exception& error) { // shown in the list as the error box would say it
        m_error = Text(FailureMessage(error));
    }
    m_found = std::move(found);
    return finished;
}

// Reads the file as the CLI would, then again with the fields chosen when they differ from
// the headers' matches, so that the preview and the problems are the mapping's own.
void ImportSession::Read(Reading reading)
{
    BusyCursor busy(m_ui);
    m_values.clear();
    m_valueCount = 0;
    m_valueErrorCount = 0;
    const TemporaryExtract copy(reading == Reading::WithCheck);
    const bool finished = Inspect(nullptr, copy.Path());
    ResolveMapping();
    FindSameFields();
    if (!m_sameField.empty())
        ForgetRecords(finished); // the records of no mapping the table shows
    else if (finished && !MatchesAutomatic() && m_found.headerRow != 0) {
        const std::vector<std::optional<std::size_t>> chosen = ChosenFields();
        Inspect(&chosen, copy.Path()); // replaces the first reading's extract
    }
    if (reading == Reading::WithCheck && CanSave())
        CheckValues(copy.Path());
    MakePreview();
    MakeProblems();
}

// Two columns for one field: each later one is told at its own row of the table, where the
// person chooses again, rather than as the import's one message.
void ImportSession::FindSameFields()
{
    m_sameField.clear();
    for (std::size_t column = 0; column < m_mapping.size(); ++column) {
        for (std::size_t earlier = 0; m_mapping[column].field && earlier < column; ++earlier) {
            if (m_mapping[earlier].field == m_mapping[column].field) {
                m_sameField.emplace_back(column, earlier);
                break;
            }
        }
    }
}

// finished: the reading was not cancelled, so its error, if any, is the two columns' own.
void ImportSession::ForgetRecords(bool finished)
{
    if (finished)
        m_error.reset();
    m_found.columnsInFieldOrder.clear();
    m_found.records.clear();
    m_found.recordCount = 0;
    m_found.refused.clear();
    m_found.refusedCount = 0;
}

// The extract the reading wrote to copy, checked whole as "List All Problems..." checks a file.
void ImportSession::CheckValues(const std::string& copyPath)
{
    const SystemClock clock;
    ImportProgress progress(m_ui, Text(kCheckProgressText));
    try {
        ProblemReport report
            = CheckWholeExtract(copyPath, progress, {RegionalSettings{}, clock}, kDefaultProblemLimit);
        m_values = std::move(report.problems);
        m_valueCount = report.problemCount;
        m_valueErrorCount = report.Count(Severity::Error);
    } catch (const RunCancelled&) {
        m_error = Text(kImportCancelledText);
    }
}

std::vector<std::string> ImportSession::Headers() const
{
    std::vector<std::string> headers;
    for (const InspectedColumn& column : m_found.columns)
        headers.push_back(column.header);
    return headers;
}

void ImportSession::ResolveMapping()
{
    m_mapping.clear();
    for (std::size_t i = 0; i < m_found.columns.size(); ++i) {
        const InspectedColumn& column = m_found.columns[i];
        const bool named = !Trim(column.header).empty();
        m_mapping.push_back({ColumnLetters(i + 1), Windows1252ToUtf8(column.header), column.match.field,
            SourceOf(column.match.match), named && !column.match.field});
    }
    if (m_memory && !m_mapping.empty()) {
        if (const std::optional<ColumnFields> recalled = m_memory->Recall(m_formNumber, Headers());
            recalled && recalled->size() == m_mapping.size()) {
            for (std::size_t i = 0; i < m_mapping.size(); ++i) {
                if (Trim(m_found.columns[i].header).empty())
                    continue; // carries nothing, whatever a store says
                m_mapping[i].field = (*recalled)[i];
                m_mapping[i].source = MappingSource::Remembered;
                m_mapping[i].unmatched = false;
            }
        }
    }
    ApplyHandChoices();
}

// A choice stays with its column while the column keeps its header, else it goes to the first
// column of that header: a column added or removed in the sheet moves the others.
void ImportSession::ApplyHandChoices()
{
    for (const HandChoice& choice : m_handChoices) {
        std::optional<std::size_t> at;
        if (choice.column < m_found.columns.size()
            && SameHeader(m_found.columns[choice.column].header, choice.header))
            at = choice.column;
        for (std::size_t i = 0; !at && i < m_found.columns.size(); ++i) {
            if (SameHeader(m_found.columns[i].header, choice.header))
                at = i;
        }
        if (!at)
            continue;
        m_mapping[*at].field = choice.field;
        m_mapping[*at].source = MappingSource::ByHand;
        m_mapping[*at].unmatched = false;
    }
}

std::vector<std::optional<std::size_t>> ImportSession::ChosenFields() const
{
    std::vector<std::optional<std::size_t>> fields;
    for (const MappingRow& row : m_mapping)
        fields.push_back(row.field);
    return fields;
}

bool ImportSession::MatchesAutomatic() const
{
    for (std::size_t i = 0; i < m_mapping.size(); ++i) {
        if (m_mapping[i].field != m_found.columns[i].match.field)
            return false;
    }
    return true;
}

void ImportSession::MakePreview()
{
    m_previewFields.clear();
    for (const std::size_t column : m_found.columnsInFieldOrder) {
        if (column < m_mapping.size() && m_mapping[column].field)
            m_previewFields.push_back(*m_mapping[column].field);
    }
    m_preview.clear();
    for (const InspectedRecord& record : m_found.records) {
        PreviewRow row{record.row, {}, {}};
        for (std::size_t i = 0; i < record.values.size(); ++i) {
            const std::size_t column = m_found.columnsInFieldOrder[i] + 1;
            row.values.push_back(Windows1252ToUtf8(record.values[i]));
            row.refused.push_back(std::ranges::any_of(m_found.refused,
                [&](const RefusedCell& cell) { return cell.row == record.row && cell.column == column; }));
        }
        m_preview.push_back(std::move(row));
    }
}

// A wrong value at the cell it came from; a problem of no value keeps the extract's words.
ImportProblem ImportSession::ValueProblem(const Problem& value) const
{
    ImportProblem problem;
    problem.kind = ImportProblemKind::Value;
    const CellPlace place = m_places.PlaceOf(value.record, value.field);
    problem.row = place.row;
    if (place.column != 0) {
        problem.column = ColumnLetters(place.column);
        problem.header = Windows1252ToUtf8(place.header);
        problem.mappingRow = MappingRowOf(place.column);
    }
    problem.cell = Windows1252ToUtf8(Trim(value.value));
    problem.cause = TextToUtf8(value.message);
    problem.severity = value.GetSeverity();
    if (problem.severity != Severity::Error)
        problem.fix = CatalogueEntry(value.kind).fix; // an error's message says its own fix
    return problem;
}

std::optional<std::size_t> ImportSession::MappingRowOf(std::size_t column) const
{
    if (column == 0 || column > m_mapping.size())
        return std::nullopt;
    return column - 1;
}

void ImportSession::MakeProblems()
{
    m_problems.clear();
    for (const RefusedCell& cell : m_found.refused) {
        m_problems.push_back({ImportProblemKind::Refused, cell.row, ColumnLetters(cell.column),
            Windows1252ToUtf8(cell.header), Windows1252ToUtf8(cell.cell), cell.refusal.cause,
            cell.refusal.fix, MappingRowOf(cell.column)});
    }
    for (const auto& [column, earlier] : m_sameField) {
        const MappingRow& row = m_mapping[column];
        m_problems.push_back({ImportProblemKind::Error, m_found.headerRow, row.column, row.header, row.header,
            SameFieldCause(Windows1252ToUtf8(m_fields[*row.field].label), m_mapping[earlier].column),
            std::string(kSameFieldFix), column});
    }
    for (const Problem& value : m_values)
        m_problems.push_back(ValueProblem(value));
    if (m_error) {
        ImportProblem problem;
        problem.kind = ImportProblemKind::Error;
        problem.cause = TextToUtf8(*m_error);
        m_problems.push_back(std::move(problem));
    }
}

std::string ImportSession::ProposedExtractPath() const
{
    return ExtractNameForCsv(m_path);
}

std::string ImportSession::ProposedMapPath() const
{
    return FolderAndStem(m_path) + "-map.csv";
}

void ImportSession::SaveExtractTo(const std::string& path)
{
    // The sheet as it is now: a column added since the last reading moves the fields chosen
    // with their headers, and a cell refused since keeps the extract back.
    Read();
    if (!CanSave())
        throw UserError(Text(kProblemsLeftText));
    CsvImportRequest request = Request();
    request.extractPath = path;
    request.existingExtract = ExistingExtract::Replace; // the Save dialog asked
    const std::vector<std::optional<std::size_t>> chosen = ChosenFields();
    if (!MatchesAutomatic()) {
        request.columnFields = &chosen;
        request.headerRow = m_found.headerRow;
    }
    ImportProgress progress(m_ui, Text(kImportProgressText));
    request.observer = &progress;
    ImportSpreadsheet(request);
    RememberMapping();
}

bool ImportSession::UsesRememberedMapping() const
{
    return std::ranges::any_of(
        m_mapping, [](const MappingRow& row) { return row.source == MappingSource::Remembered; });
}

void ImportSession::ForgetMapping()
{
    RunHandler(m_ui, [this] {
        if (m_memory)
            m_memory->Forget(m_formNumber, Headers());
        Read();
    });
}

void ImportSession::RememberMapping()
{
    if (m_memory)
        m_memory->Remember(m_formNumber, Headers(), ChosenFields());
}

std::optional<std::string> ImportSession::SaveExtract()
{
    if (!CanSave()) { // the button is disabled: a key that reaches it anyway
        m_ui.Beep();
        return std::nullopt;
    }
    const std::optional<std::string> path
        = AskWhereToSave(m_ui, {kSaveExtractTitle, ProposedExtractPath(), kExtractFilter, "TXT"});
    if (!path)
        return std::nullopt;
    bool saved = false;
    RunHandler(m_ui, [&] {
        try {
            SaveExtractTo(*path);
            saved = true;
        } catch (const RunCancelled&) {
            return; // nothing was written
        }
    });
    return saved ? path : std::nullopt;
}

void ImportSession::SaveMapTo(const std::string& path)
{
    const HeaderMapFile file = MakeHeaderMapFile(Headers(), m_fields, ChosenFields());
    WriteFileSafely(path, file.bytes);
    if (file.unsaid.empty())
        return;
    std::string columns;
    for (const std::size_t column : file.unsaid)
        columns += (columns.empty() ? "" : ", ") + ColumnLetters(column + 1);
    m_ui.MessageBox(
        Text(kApplicationTitle), Text(UnsaidColumnsText(columns)), MessageIcon::Warning, MessageButtons::Ok);
}

std::optional<std::string> ImportSession::SaveMap()
{
    const std::optional<std::string> path
        = AskWhereToSave(m_ui, {kSaveMapTitle, ProposedMapPath(), kMapFilter, "CSV"});
    if (!path)
        return std::nullopt;
    bool saved = false;
    RunHandler(m_ui, [&] {
        SaveMapTo(*path);
        saved = true;
    });
    return saved ? path : std::nullopt;
}

} // namespace tbdm::app
