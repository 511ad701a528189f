#pragma once

#include "core/csv/CsvReader.h"
#include "core/csv/Utf8.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace tbdm {

// How much of the file the reader holds at first, at the least: the delimiter, a "sep=" line
// and, for a file no longer, the encoding are decided there.
inline constexpr std::size_t kEncodingSampleSize = std::size_t{64} << 10;

// The delimiter of the header row, the first line of start: the one of comma, semicolon and
// tab found most often outside quotes; comma when none is found or on a tie with it.
char DetectDelimiter(std::string_view start);

// A first line "sep=X", which some exports put in front to name the delimiter X; it is not a
// row of the sheet. length counts the line with its line break.
struct SeparatorLine {
    char delimiter;
    std::size_t length;
};
std::optional<SeparatorLine> ReadSeparatorLine(std::string_view start);

// UTF-8 unless the sample is not valid UTF-8, then Windows-1252. A sequence cut off at the
// sample's end is a fault only when the sample is all of the file.
CsvEncoding DetectEncoding(std::string_view sample, SampleEnd end);

} // namespace tbdm
