/*
 * Names cells as a spreadsheet shows them, and builds the place and refusal messages an import
 * prints for a cell.
 */
#include "core/csv/CellPlace.h"

#include "core/csv/CsvMessages.h"
#include "core/text/TextHelpers.h"

namespace tbdm {

std::string ColumnLetters(std::size_t column)
{
    std::string letters;
    // Digits run 1 to 26 with no zero, so subtracting 1 at each step makes 26 Z rather than A0.
    // For 28, (28-1)%26 = 1 gives B, then (28-1)/26 = 1 gives A, so the name is AB; column 0 gives
    // an empty name.
    for (; column > 0; column = (column - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
    return letters;
}

CellPlace SheetPlace(std::uint64_t row, std::size_t column, const std::vector<std::string>* headers)
{
    CellPlace place{row, column, {}};
    // A column of 0, or one past the header row, keeps an empty header, which PlaceText leaves
    // out.
    if (headers && column >= 1 && column <= headers->size())
        place.header = Trim((*headers)[column - 1]);
    return place;
}

Text PlaceText(const CellPlace& place)
{
    Text text("Row " + std::to_string(place.row) + ", column " + ColumnLetters(place.column));
    if (!place.header.empty())
        text.Append(" (").Append(place.header.substr(0, kQuotedTextLimit)).Append(")");
    return text.Append(": ");
}

Text CellRefusalMessage(const CellPlace& place, std::string_view cell, const CellRefusal& refusal)
{
    Text message = PlaceText(place);
    message.Append("\"").Append(cell.substr(0, kQuotedTextLimit));
    message.Append(cell.size() > kQuotedTextLimit ? "...\": " : "\": ");
    return message.Append(refusal.cause).Append("\r\nFix: ").Append(refusal.fix);
}

} // namespace tbdm
