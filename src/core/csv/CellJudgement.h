#pragma once

#include "core/csv/CellPlace.h"
#include "core/rules/Clock.h"
#include "core/schema/FieldSchema.h"

#include <string>
#include <string_view>

// How the import judges a spreadsheet's cell by its field's type before it writes the extract:
// the value is written so that the value rules read what the person saw in the sheet, or the
// cell is refused with the fix. A cell the judgement does not recognise is written as it is,
// for the value rules to judge when the extract is verified.
namespace tbdm {

enum class CellKind {
    Text, // free text and codes: only a long number shown rounded is refused
    Amount, // "C"
    NonNegativeAmount, // "c"
    Number, // "#", "w"
    Identifier, // "n", "N": SSN and TIN
    RequiredDate, // "D"
    OptionalDate, // "d", "b": empty, 0 and 00000000 stand for no date
    Zip, // the "$" field "Zip code"
    ZipExtension, // the "$" field "Zip code extension"
};

CellKind KindOfField(const Field& field);

// Whether the kind's cells are numbers, in which a MINUS SIGN (U+2212) reads as "-".
bool IsNumericKind(CellKind kind);

enum class CellFate {
    AsWritten, // the cell's text is written unchanged
    Rewritten, // value is written instead
    RoundedToCents, // value, the cent amount of floating-point noise, is written instead
    Refused, // refusal says why
    DecimalComma, // the cell shows a decimal comma: its whole column is refused
    DayFirst, // A/B/YYYY with A above 12: a day-first date, judged with its column
    MonthFirst, // A/B/YYYY with B above 12: a month-first date, written as it is
};

struct CellVerdict {
    CellFate fate = CellFate::AsWritten;
    std::string value;
    CellRefusal refusal;
    int day = 0, month = 0; // of a DayFirst cell
};

inline CellVerdict Verdict(CellFate fate, std::string value = {})
{
    CellVerdict verdict;
    verdict.fate = fate;
    verdict.value = std::move(value);
    return verdict;
}

inline CellVerdict Refused(CellRefusal refusal)
{
    CellVerdict verdict;
    verdict.fate = CellFate::Refused;
    verdict.refusal = std::move(refusal);
    return verdict;
}

// Whether the cell is of a shape that is written as it is, told at a glance: most cells are.
bool IsPlainCell(std::string_view cell, CellKind kind);
// The same for a cell's text without its surrounding blanks.
bool IsPlainText(std::string_view text, CellKind kind);

// Judges one cell, Windows-1252 text as the import turned it, by its field's kind. The clock
// reads two-digit years as the value rules do.
CellVerdict JudgeCell(std::string_view cell, CellKind kind, const Clock& clock);

// The cell's UTF-8 bytes with every MINUS SIGN (U+2212, which Windows-1252 cannot hold) as
// "-", in scratch; the cell itself when it holds none.
std::string_view WithHyphenMinus(std::string_view utf8Cell, std::string& scratch);

} // namespace tbdm
