#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tbdm {

// One row of a map file: a CSV header and the field label (or "#N") it stands for, both
// as Windows-1252 text.
struct HeaderMapEntry {
    std::string header;
    std::string label;
    std::uint64_t row = 0;
};

// A small CSV file of two columns, header and label, for exports whose headers are not the
// form's labels. Read as the data is (delimiter and encoding detected); blank rows skipped,
// and a first row that reads "header" and "label" is a title. A row of another width, or a
// header mapped twice, throws UserError naming the row and the map.
std::vector<HeaderMapEntry> ReadHeaderMap(const std::string& mapPath);

} // namespace tbdm
