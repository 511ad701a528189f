#include "core/csv/CellJudgement.h"

#include "core/csv/CellRefusals.h"
#include "core/csv/DateCells.h"
#include "core/csv/NumberCells.h"
#include "core/rules/Normalisers.h"
#include "core/text/TextHelpers.h"

#include <algorithm>

namespace tbdm {
namespace {

constexpr std::string_view kMinusSign = "\xE2\x88\x92"; // U+2212 in UTF-8

CellKind KindOfText(std::string_view label)
{
    if (EqualsIgnoreAsciiCase(label, "Zip code"))
        return CellKind::Zip;
    if (EqualsIgnoreAsciiCase(label, "Zip code extension"))
        return CellKind::ZipExtension;
    return CellKind::Text;
}

} // namespace

CellKind KindOfField(const Field& field)
{
    const char code = field.typeCode.size() == 1 ? field.typeCode.front() : '\0';
    switch (code) {
    case 'C':
        return CellKind::Amount;
    case 'c':
        return CellKind::NonNegativeAmount;
    case '#':
    case 'w':
        return CellKind::Number;
    case 'n':
    case 'N':
        return CellKind::Identifier;
    case 'D':
        return CellKind::RequiredDate;
    case 'd':
    case 'b':
        return CellKind::OptionalDate;
    case '$':
        return KindOfText(field.label);
    default:
        return CellKind::Text;
    }
}

bool IsNumericKind(CellKind kind)
{
    return kind == CellKind::Amount || kind == CellKind::NonNegativeAmount || kind == CellKind::Number;
}

namespace {

// No exponent: a number shown rounded ("1.23E+07") always has one.
bool HoldsNoExponent(std::string_view text)
{
    return std::none_of(text.begin(), text.end(), [](char c) { return c == 'E' || c == 'e'; });
}

bool IsDigitRun(std::string_view text, std::size_t from, std::size_t count)
{
    return from + count <= text.size() && IsDigitsOnly(text.substr(from, count));
}

// Nine digits, with or without the dashes of an SSN (3-2-4) or an EIN (2-7).
bool IsPlainIdentifier(std::string_view text)
{
    if (text.size() == 9)
        return IsDigitRun(text, 0, 9);
    if (text.size() != 11)
        return false;
    if (text[3] == '-' && text[6] == '-')
        return IsDigitRun(text, 0, 3) && IsDigitRun(text, 4, 2) && IsDigitRun(text, 7, 4);
    return text[2] == '-' && IsDigitRun(text, 0, 2) && IsDigitRun(text, 3, 8);
}

// Five digits, nine, or five and four joined by a dash.
bool IsPlainZip(std::string_view text)
{
    if (text.size() == 5 || text.size() == 9)
        return IsDigitRun(text, 0, text.size());
    return text.size() == 10 && text[5] == '-' && IsDigitRun(text, 0, 5) && IsDigitRun(text, 6, 4);
}

} // namespace

// Most cells of a sheet are what their field wants; this tells them apart at a glance, so that
// only the others pay for the full judgement.
bool IsPlainCell(std::string_view cell, CellKind kind)
{
    return IsPlainText(Trim(cell), kind);
}

bool IsPlainText(std::string_view text, CellKind kind)
{
    if (text.empty())
        return kind != CellKind::RequiredDate;
    switch (kind) {
    case CellKind::Text:
        // A long number shown rounded starts with a digit from 1 or a minus.
        return !(text[0] == '-' || (text[0] >= '1' && text[0] <= '9')) || HoldsNoExponent(text);
    case CellKind::Amount:
    case CellKind::NonNegativeAmount:
        return IsPlainNumber(text, kind == CellKind::Amount, false);
    case CellKind::Number:
        return IsPlainNumber(text, true, true);
    case CellKind::Identifier:
        return IsPlainIdentifier(text);
    case CellKind::Zip:
        return IsPlainZip(text);
    case CellKind::ZipExtension:
        return text.size() == 4 && IsDigitRun(text, 0, 4);
    default:
        return false;
    }
}

CellVerdict JudgeCell(std::string_view cell, CellKind kind, const Clock& clock)
{
    if (IsPlainCell(cell, kind))
        return {};
    const std::string_view text = Trim(cell);
    switch (kind) {
    case CellKind::Amount:
    case CellKind::NonNegativeAmount:
        return JudgeAmount(text, kind == CellKind::NonNegativeAmount);
    case CellKind::Number:
        return JudgeNumber(text);
    case CellKind::Identifier:
        return JudgeIdentifier(text);
    case CellKind::RequiredDate:
    case CellKind::OptionalDate:
        return JudgeDate(text, kind == CellKind::RequiredDate, clock);
    case CellKind::Zip:
    case CellKind::ZipExtension:
        return JudgeZip(text, kind);
    case CellKind::Text:
        break;
    }
    if (IsShownLongNumber(text))
        return Refused(ScientificIdentifierRefusal());
    return {};
}

std::string_view WithHyphenMinus(std::string_view utf8Cell, std::string& scratch)
{
    // Its first byte alone rules out nearly every cell.
    if (utf8Cell.size() < kMinusSign.size() || utf8Cell.find(kMinusSign.front()) == std::string_view::npos)
        return utf8Cell;
    std::size_t at = utf8Cell.find(kMinusSign);
    if (at == std::string_view::npos)
        return utf8Cell;
    scratch.assign(utf8Cell);
    for (; at != std::string::npos; at = scratch.find(kMinusSign, at + 1))
        scratch.replace(at, kMinusSign.size(), "-");
    return scratch;
}

} // namespace tbdm
