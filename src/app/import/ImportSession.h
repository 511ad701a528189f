#pragma once

#include "app/import/MappingMemory.h"
#include "app/ui/UserInterface.h"
#include "core/csv/CsvImport.h"
#include "core/csv/ImportInspection.h"
#include "core/extract/ProblemReport.h"
#include "core/schema/FieldSchema.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tbdm::app {

// How a column came to its field, as the mapping table says it.
enum class MappingSource { None, Label, Number, MapEntry, Remembered, ByHand };

// "label", "#N", "map", "remembered", "chosen by hand"; empty for a column nothing matched.
std::string MappingSourceText(MappingSource source);

// A row of the mapping table: one column of the sheet. Texts are UTF-8.
struct MappingRow {
    std::string column; // its letters: "A"
    std::string header;
    std::optional<std::size_t> field; // the form's field, by schema index; none: ignored
    MappingSource source = MappingSource::None;
    // Ignored because its header names no field: the window marks it for a look.
    bool unmatched = false;
};

// A row of the preview: a record as the extract will hold it.
struct PreviewRow {
    std::uint64_t row = 0; // the sheet's
    std::vector<std::string> values; // UTF-8, in the order of PreviewFields
    std::vector<bool> refused; // by value: the cell is refused
};

// A cell the import refuses, a value the check finds wrong in the extract, or an error that
// ended the reading.
enum class ImportProblemKind { Refused, Value, Error };

// A row of the problems list. Texts are UTF-8; a part the problem has not is empty (row 0).
struct ImportProblem {
    ImportProblemKind kind = ImportProblemKind::Refused;
    std::uint64_t row = 0;
    std::string column;
    std::string header;
    std::string cell; // as written
    std::string cause;
    std::string fix;
    std::optional<std::size_t> mappingRow; // the mapping table's row of its column
    // Only an error keeps the sheet from being saved; a warning or a notice is worth a look.
    Severity severity = Severity::Error;
};

// The import window's state and decisions: the file, the sheet, the header row, a CSV file's
// delimiter and encoding, the mapping of each column to a field, the preview and the problems.
// The window shows what it holds and forwards a person's actions; every action reads the file
// again, so what is shown is what saving writes. A column's field chosen by hand stays chosen
// through every later read while its header is there.
class ImportSession {
public:
    // Reads the file at once. memory may be null: nothing is remembered.
    ImportSession(
        UserInterface& ui, std::uint8_t formNumber, std::string path, MappingMemory* memory = nullptr);

    const std::string& Path() const
    {
        return m_path;
    }
    // The form's fields, by schema index, for the field choices.
    const std::vector<Field>& Fields() const
    {
        return m_fields;
    }
    // "(ignore)", then each field's label with its type hint: index i + 1 is field i.
    std::vector<std::string> FieldChoices() const;

    bool IsWorkbook() const
    {
        return !m_found.sheets.empty();
    }
    const std::vector<InspectedSheet>& Sheets() const
    {
        return m_found.sheets;
    }
    std::optional<std::size_t> Sheet() const
    {
        return m_found.sheet;
    }
    std::uint64_t HeaderRow() const
    {
        return m_found.headerRow;
    }
    std::optional<char> Delimiter() const
    {
        return m_found.delimiter;
    }
    std::optional<CsvEncoding> Encoding() const
    {
        return m_found.encoding;
    }

    const std::vector<MappingRow>& Mapping() const
    {
        return m_mapping;
    }
    // The fields the preview's values are of, in order.
    const std::vector<std::size_t>& PreviewFields() const
    {
        return m_previewFields;
    }
    const std::vector<PreviewRow>& Preview() const
    {
        return m_preview;
    }
    std::uint64_t RecordCount() const
    {
        return m_found.recordCount;
    }
    const std::vector<ImportProblem>& Problems() const
    {
        return m_problems;
    }
    // Refused cells and wrong values past those listed.
    std::uint64_t UnlistedProblems() const;

    // "Save Extract..." and "Save and Convert": not while a cell is refused or an error is left,
    // a wrong value found by the last Check included.
    bool CanSave() const;

    // The actions of the window; each reads the file again.
    void ChooseSheet(std::size_t index); // from 0; the header row is searched for again
    void SetHeaderRow(std::optional<std::uint64_t> row); // none: searched for
    void SetDelimiter(std::optional<char> delimiter); // none: found in the file
    void SetEncoding(std::optional<CsvEncoding> encoding);
    void SetColumnField(std::size_t column, std::optional<std::size_t> field);
    // Reads the file and, when no cell is refused, checks every value of the extract it makes as
    // the conversion will; the wrong ones are listed at their cells until the next action.
    void Check();

    // A column's field came from the mapping remembered for these headers: "&Forget" is offered.
    bool UsesRememberedMapping() const;
    // "&Forget": the remembered mapping of these headers goes, the headers' own matches come
    // back, and fields chosen by hand since stay.
    void ForgetMapping();

    // The CLI's default: the spreadsheet's name with ".txt", beside it.
    std::string ProposedExtractPath() const;
    // Asks where with the Save dialog, then writes the extract as the CLI's import with the
    // equivalent map does; the path written, or none when cancelled or refused (the error shown).
    // "Save and Convert" is this too: the window closes with the path, which the main window
    // converts as "Verify an Extract" does.
    std::optional<std::string> SaveExtract();
    // Reads the file again, then writes the extract to path, replacing what is there; throws
    // UserError as the import does, or when a problem is left.
    void SaveExtractTo(const std::string& path);

    // The map's default name: the spreadsheet's name with "-map.csv", beside it.
    std::string ProposedMapPath() const;
    // Asks where, then writes the mapping as a map file of the CLI's --map; the path written.
    std::optional<std::string> SaveMap();
    void SaveMapTo(const std::string& path);

private:
    struct HandChoice {
        std::size_t column;
        std::string header; // Windows-1252
        std::optional<std::size_t> field;
    };

    enum class Reading { ImportOnly, WithCheck };

    void Read(Reading reading = Reading::ImportOnly);
    CsvImportRequest Request() const;
    bool Inspect(const std::vector<std::optional<std::size_t>>* chosen, const std::string& copyPath);
    void CheckValues(const std::string& copyPath);
    void ResolveMapping();
    void ApplyHandChoices();
    std::vector<std::optional<std::size_t>> ChosenFields() const;
    bool MatchesAutomatic() const;
    void FindSameFields();
    void ForgetRecords(bool finished);
    void MakePreview();
    void MakeProblems();
    std::optional<std::size_t> MappingRowOf(std::size_t column) const;
    ImportProblem ValueProblem(const Problem& value) const;
    void RememberMapping();
    std::vector<std::string> Headers() const;

    UserInterface& m_ui;
    std::uint8_t m_formNumber;
    std::string m_path;
    MappingMemory* m_memory;
    std::vector<Field> m_fields;

    std::optional<std::size_t> m_sheet; // chosen; the first visible without
    std::optional<std::uint64_t> m_headerRow; // chosen; searched for without
    CsvFormat m_format;
    std::vector<HandChoice> m_handChoices;

    ImportInspection m_found;
    SheetPlaces m_places; // of the records read
    std::vector<Problem> m_values; // wrong values the last Check found, the first kept
    std::uint64_t m_valueCount = 0;
    std::uint64_t m_valueErrorCount = 0;
    std::optional<Text> m_error; // what ended the last read
    std::vector<MappingRow> m_mapping;
    std::vector<std::pair<std::size_t, std::size_t>> m_sameField; // a column and an earlier one of its field
    std::vector<std::size_t> m_previewFields;
    std::vector<PreviewRow> m_preview;
    std::vector<ImportProblem> m_problems;
};

} // namespace tbdm::app
