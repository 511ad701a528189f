#pragma once

#include <string_view>

// The literals of the extract format, spelled once for the template that describes an
// extract, the importer that writes one and the checks that read one.
namespace tbdm {

inline constexpr std::string_view kFormPrefix = "FORM ";
inline constexpr std::string_view kKeyPrefix = "KEY ";
inline constexpr std::string_view kBeginDataMarker = "{BEGIN DATA}";
inline constexpr std::string_view kEndDataMarker = "{END DATA}";

} // namespace tbdm
