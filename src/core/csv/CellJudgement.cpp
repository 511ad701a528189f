#include "core/csv/CellJudgement.h"

#include "core/csv/CellRefusals.h"
#include "core/csv/DateCells.h"
#include "core/csv/NumberCells.h"
#include "core/text/TextHelpers.h"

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

bool IsPlainCell(std::string_view cell, CellKind kind)
{
    const std::string_view text = Trim(cell);
    switch (kind) {
    case CellKind::Text:
        // A long number shown rounded starts with a digit from 1 or a minus.
        return text.empty() || !(text[0] == '-' || (text[0] >= '1' && text[0] <= '9'));
    case CellKind::Amount:
    case CellKind::NonNegativeAmount:
        return text.empty() || IsPlainNumber(text, kind == CellKind::Amount, false);
    case CellKind::Number:
        return text.empty() || IsPlainNumber(text, true, true);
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
    std::size_t at = utf8Cell.find(kMinusSign);
    if (at == std::string_view::npos)
        return utf8Cell;
    scratch.assign(utf8Cell);
    for (; at != std::string::npos; at = scratch.find(kMinusSign, at + 1))
        scratch.replace(at, kMinusSign.size(), "-");
    return scratch;
}

} // namespace tbdm
