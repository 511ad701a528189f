#pragma once

#include "core/csv/CellJudgement.h"
#include "core/csv/ColumnMapping.h"
#include "core/csv/CsvReader.h"
#include "core/csv/ImportProblems.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tbdm {

// Judges the cells of each row an import writes: a cell by its field's type, a row where a
// cell's fate depends on the others (a totals row, a ZIP code of a foreign address), and a
// column where only its cells together tell (decimal commas, dates written day first).
class RowJudge {
public:
    // headers as the header row holds them; the clock reads two-digit years.
    RowJudge(const std::vector<Field>& fields, const ColumnMapping& mapping,
        const std::vector<std::string>& headers, CsvEncoding encoding, const Clock& clock);

    // The bytes of the row's i-th carried cell (in field order) to turn into text: in a
    // number of a UTF-8 file, a MINUS SIGN reads as "-".
    std::string_view Readable(std::size_t i, std::string_view raw);

    // Before a record's cells: forgets what the last record's told.
    void StartRecord();

    // Takes in the record's i-th carried cell (in field order) as it is made, its text without
    // its surrounding blanks.
    void GlanceAt(std::size_t i, std::string_view text);

    // Judges the record at the end of records, from start, once every cell was glanced at:
    // each carried cell's text in field order, each followed by CR LF, the end of each text in
    // cellEnds. A cell whose value is written otherwise is replaced in the record; a refused
    // cell or row goes to problems.
    void JudgeRecord(std::uint64_t row, std::string& records, std::size_t start,
        std::span<const std::size_t> cellEnds, ImportProblems& problems);

    // After the last row: the columns refused for what only all their cells show.
    void AddColumnRefusals(ImportProblems& problems) const;

    // The amounts written as cents that the sheet held with floating-point noise.
    std::uint64_t RoundedCells() const
    {
        return m_roundedCells;
    }

private:
    struct DayFirstCell {
        std::uint64_t row = 0;
        std::string cell;
        int day = 0, month = 0;
    };
    struct Column {
        CellKind kind = CellKind::Text;
        std::size_t number = 0; // from 1
        std::string_view header;
        bool textField = false; // "$": may read Total
        bool tellsPayee = false; // a name or an SSN or TIN
        bool amount = false;
        bool decimalComma = false; // refused already
        bool monthFirst = false; // some date has a day above 12 second
        std::optional<DayFirstCell> dayFirst; // the first date with a day above 12 first
    };

    std::optional<std::size_t> TotalsCell() const;
    void SplitCells(const std::string& records, std::size_t start, std::span<const std::size_t> cellEnds);
    bool IsForeignAddress(const std::vector<std::string_view>& cells) const;
    void JudgeUnplainCells(
        std::uint64_t row, std::string& records, std::size_t start, ImportProblems& problems);
    void JudgeOne(std::uint64_t row, std::size_t i, CellKind kind);
    void Rebuild(std::string& records, std::size_t start);
    RefusedCell Refusal(
        std::uint64_t row, std::size_t i, std::string_view cell, const CellRefusal& refusal) const;

    std::vector<Column> m_columns;
    std::optional<std::size_t> m_foreignIndicator;
    bool m_tellsPayee = false; // a name or SSN/TIN column is carried
    CsvEncoding m_encoding;
    const Clock& m_clock;
    std::string m_scratch;
    std::vector<std::string_view> m_cells; // the record's cells, into it
    std::vector<std::size_t> m_unplain; // the cells not plain at a glance, in field order
    std::optional<std::size_t> m_totalsWord; // the first text cell of the record that reads Total
    std::optional<std::size_t> m_firstAmount; // its first amount
    bool m_payee = false; // it has a name or an SSN or TIN
    std::vector<std::pair<std::size_t, std::string>> m_replacements; // by cell, in order
    std::string m_rebuilt;
    // The row's refused cells by column number, told in the sheet's order of columns.
    std::vector<RefusedCell> m_rowProblems;
    std::uint64_t m_roundedCells = 0;
};

} // namespace tbdm
