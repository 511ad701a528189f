#pragma once

#include "csv/CsvReader.h"

#include <cstddef>
#include <string_view>

namespace tbdm {

// How much of the file decides its encoding.
inline constexpr std::size_t kEncodingSampleSize = std::size_t{64} << 10;

// The delimiter of the header row, the first line of start: the one of comma, semicolon and
// tab found most often outside quotes; comma when none is found or on a tie with it.
char DetectDelimiter(std::string_view start);

// UTF-8 unless the sample is not valid UTF-8, then Windows-1252. wholeText says whether the
// sample is all of the file, so that a sequence cut off at its end is a fault.
CsvEncoding DetectEncoding(std::string_view sample, bool wholeText);

} // namespace tbdm
