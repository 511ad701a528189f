#include "core/csv/RowJudgement.h"

#include "core/csv/CellRefusals.h"
#include "core/messages/ProgramTexts.h"
#include "core/rules/Normalisers.h"
#include "core/text/TextHelpers.h"

#include <algorithm>

namespace tbdm {
namespace {

bool HoldsName(std::string_view label)
{
    return UpperAscii(label).find("NAME") != std::string::npos;
}

// Total, Totals, Sum or Grand total, in any letter case, a colon after it allowed; text is
// the cell without its surrounding blanks.
bool ReadsTotal(std::string_view text)
{
    // Its first letter, compared without a search, turns away nearly every text at once.
    const char first = text.empty() ? '\0' : static_cast<char>(text.front() | 0x20);
    if (first != 't' && first != 's' && first != 'g')
        return false;
    if (text.ends_with(':'))
        text = Trim(text.substr(0, text.size() - 1));
    for (std::string_view word : {"Total", "Totals", "Sum", "Grand total"}) {
        if (EqualsIgnoreAsciiCase(text, word))
            return true;
    }
    return false;
}

bool IsAmount(CellKind kind)
{
    return kind == CellKind::Amount || kind == CellKind::NonNegativeAmount;
}

} // namespace

RowJudge::RowJudge(const std::vector<Field>& fields, const ColumnMapping& mapping,
    const std::vector<std::string>& headers, CsvEncoding encoding, const Clock& clock)
    : m_encoding(encoding)
    , m_clock(clock)
{
    std::size_t carried = 0;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (!mapping.ticked[k])
            continue;
        const Field& field = fields[k];
        const std::size_t column = mapping.columnsInFieldOrder[carried++];
        Column judged;
        judged.kind = KindOfField(field);
        judged.number = column + 1;
        judged.header = headers[column];
        judged.textField = field.typeCode == "$";
        judged.tellsPayee = HoldsName(field.label) || judged.kind == CellKind::Identifier;
        judged.amount = IsAmount(judged.kind);
        m_tellsPayee = m_tellsPayee || judged.tellsPayee;
        if (field.typeCode == "I" && EqualsIgnoreAsciiCase(field.label, "Foreign address indicator"))
            m_foreignIndicator = m_columns.size();
        m_columns.push_back(judged);
    }
}

std::string_view RowJudge::Readable(std::size_t i, std::string_view raw)
{
    if (m_encoding != CsvEncoding::Utf8 || !IsNumericKind(m_columns[i].kind))
        return raw;
    return WithHyphenMinus(raw, m_scratch);
}

RefusedCell RowJudge::Refusal(
    std::uint64_t row, std::size_t i, std::string_view cell, const CellRefusal& refusal) const
{
    return {row, m_columns[i].number, std::string(m_columns[i].header), std::string(cell), refusal};
}

namespace {

void AddRefused(const RefusedCell& cell, ImportProblems& problems, bool inRow)
{
    const CellPlace place{cell.row, cell.column, cell.header};
    if (inRow)
        problems.AddInRow(place, cell.cell, cell.refusal);
    else
        problems.Add(place, cell.cell, cell.refusal);
}

} // namespace

void RowJudge::StartRecord()
{
    m_unplain.clear();
    m_totalsWord.reset();
    m_firstAmount.reset();
    m_payee = false;
}

// Each cell is trimmed once, as the record is made, and only the cells not plain at a glance
// are judged in full, after the row is known not to be a totals row.
void RowJudge::GlanceAt(std::size_t i, std::string_view text)
{
    const Column& column = m_columns[i];
    if (!text.empty()) {
        if (column.textField && !m_totalsWord && ReadsTotal(text))
            m_totalsWord = i;
        if (column.amount && !m_firstAmount)
            m_firstAmount = i;
        m_payee = m_payee || column.tellsPayee;
    }
    if (!IsPlainText(text, column.kind))
        m_unplain.push_back(i);
}

// A totals row under the table: a text cell reads Total, or the row has amounts but neither a
// name nor an SSN or TIN (told only when the sheet has a column for either); the cell that
// tells it.
std::optional<std::size_t> RowJudge::TotalsCell() const
{
    if (m_totalsWord)
        return m_totalsWord;
    if (m_tellsPayee && !m_payee)
        return m_firstAmount;
    return std::nullopt;
}

void RowJudge::SplitCells(
    const std::string& records, std::size_t start, std::span<const std::size_t> cellEnds)
{
    m_cells.clear();
    for (std::size_t begin = start; const std::size_t end : cellEnds) {
        m_cells.emplace_back(records.data() + begin, end - begin);
        begin = end + kCrLf.size();
    }
}

bool RowJudge::IsForeignAddress(const std::vector<std::string_view>& cells) const
{
    return m_foreignIndicator && NormIndicator(Trim(cells[*m_foreignIndicator])) == "X";
}

void RowJudge::JudgeRecord(std::uint64_t row, std::string& records, std::size_t start,
    std::span<const std::size_t> cellEnds, ImportProblems& problems)
{
    const std::optional<std::size_t> totals = TotalsCell();
    if (!totals && m_unplain.empty())
        return;
    SplitCells(records, start, cellEnds);
    if (totals) {
        const bool word = m_columns[*totals].textField;
        AddRefused(
            Refusal(row, *totals, m_cells[*totals], word ? TotalsWordRefusal() : TotalsWithoutPayeeRefusal()),
            problems, true);
        return;
    }
    if (!m_unplain.empty())
        JudgeUnplainCells(row, records, start, problems);
}

// A ZIP code of a foreign address is text; a cell plain as a ZIP code is plain as text too, so
// the glance, which took every column's own kind, passed over none that is judged otherwise.
void RowJudge::JudgeUnplainCells(
    std::uint64_t row, std::string& records, std::size_t start, ImportProblems& problems)
{
    const bool foreign = IsForeignAddress(m_cells);
    m_rowProblems.clear();
    m_replacements.clear();
    for (const std::size_t i : m_unplain) {
        CellKind kind = m_columns[i].kind;
        if (foreign && (kind == CellKind::Zip || kind == CellKind::ZipExtension))
            kind = CellKind::Text;
        JudgeOne(row, i, kind);
    }
    if (!m_replacements.empty())
        Rebuild(records, start);
    for (const RefusedCell& cell : m_rowProblems)
        AddRefused(cell, problems, true);
}

// The record again from start, with the replaced cells' values in place of their texts.
void RowJudge::Rebuild(std::string& records, std::size_t start)
{
    m_rebuilt.clear();
    auto replacement = m_replacements.begin();
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        const bool replaced = replacement != m_replacements.end() && replacement->first == i;
        m_rebuilt.append(replaced ? std::string_view((replacement++)->second) : m_cells[i]).append(kCrLf);
    }
    records.resize(start); // only now: m_cells point into it
    records.append(m_rebuilt);
}

void RowJudge::JudgeOne(std::uint64_t row, std::size_t i, CellKind kind)
{
    Column& column = m_columns[i];
    const std::string_view cell = m_cells[i];
    if (IsPlainCell(cell, kind))
        return;
    CellVerdict verdict = JudgeCell(cell, kind, m_clock);
    switch (verdict.fate) {
    case CellFate::RoundedToCents:
        ++m_roundedCells;
        [[fallthrough]];
    case CellFate::Rewritten:
        m_replacements.emplace_back(i, std::move(verdict.value));
        return;
    case CellFate::Refused:
        m_rowProblems.push_back(Refusal(row, i, cell, verdict.refusal));
        return;
    case CellFate::DecimalComma:
        if (!column.decimalComma)
            m_rowProblems.push_back(Refusal(row, i, cell, DecimalCommaRefusal()));
        column.decimalComma = true;
        return;
    case CellFate::DayFirst:
        if (!column.dayFirst)
            column.dayFirst = DayFirstCell{row, std::string(cell), verdict.day, verdict.month};
        return;
    case CellFate::MonthFirst:
        column.monthFirst = true;
        return;
    case CellFate::AsWritten:
        return;
    }
}

// A date column is read month first; one with a date that is only a date day first holds
// others that would be read with day and month swapped, unless it also shows month first.
void RowJudge::AddColumnRefusals(ImportProblems& problems) const
{
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const Column& column = m_columns[i];
        if (!column.dayFirst)
            continue;
        const DayFirstCell& first = *column.dayFirst;
        AddRefused(Refusal(first.row, i, first.cell,
                       column.monthFirst ? MixedDayFirstColumnRefusal()
                                         : DayFirstColumnRefusal(first.day, first.month)),
            problems, false);
    }
}

} // namespace tbdm
