#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace tbdm {

// The shapes most values of amount ("C", "c") and number ("w", "#") fields have, settled
// without the readers: what the full rule of the code makes of the trimmed value, an amount
// normalised into kept; nothing where only the full rule can tell, and for every other code.
std::optional<std::string_view> PlainShapeValue(
    std::string_view value, char code, char decimalSymbol, std::span<char, 32> kept);

} // namespace tbdm
