#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tbdm {

// A form's catalogue number is also its schema number. Entries 0 and 1 are mixed case on
// purpose: an extract's upper-cased FORM name can never reach them.
inline constexpr std::array<std::string_view, 35> kFormCatalogue = {
    "Clients",
    "Sponsors",
    "1094",
    "1095-B",
    "1095-B CI",
    "1095-C",
    "1095-C CI",
    "1098",
    "1098-C",
    "1098-E",
    "1098-T",
    "1099-A",
    "1099-B",
    "1099-C",
    "1099-CAP",
    "1099-DIV",
    "1099-G",
    "1099-INT",
    "1099-K",
    "1099-LTC",
    "1099-MISC",
    "1099-OID",
    "1099-PATR",
    "1099-Q",
    "1099-R",
    "1099-S",
    "1099-SA",
    "3921",
    "3922",
    "5498",
    "5498-ESA",
    "5498-SA",
    "W-2",
    "W-2C",
    "W-2G",
};

// The selector offers catalogue entries from this number on, at positions 0, 1, ...
inline constexpr int kFirstSelectableForm = 3;
inline constexpr int kSelectableFormCount = 32;

// Catalogue number for a selector position (-1 when nothing is selected): the low byte of
// the position plus 3, kept to 8 bits. Position -1 therefore loads entry 2, "1094".
std::uint8_t SelectorPositionToFormNumber(int position);

// The catalogue number of an extract's FORM name: a-z upper-cased, then compared exactly.
std::optional<int> FindFormByExtractName(std::string_view name);

} // namespace tbdm
