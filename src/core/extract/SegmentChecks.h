#pragma once

#include "core/messages/ExtractFormat.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The structural checks of an extract, made before any value is judged. Each failure throws
// UserError with its message and the extract trailer.
namespace tbdm {

struct FormSegment {
    std::string formName;
    int formNumber = 0;
};

// line1 is empty when the file has no line at all.
FormSegment CheckFormSegment(std::optional<std::string_view> line1, std::string_view extractPath);

// Returns KeyBits, the selection string: one character per field of the form.
std::string CheckKeySegment(std::optional<std::string_view> line2, std::string_view formName,
    std::size_t fieldCount, std::string_view extractPath);

// Where the markers were found, by line index, and how many lines lie between them.
struct DataFrame {
    std::optional<std::uint64_t> beginLine;
    std::optional<std::uint64_t> endLine;
};

// The schema indices of the fields KeyBits selects, in schema order.
std::vector<std::size_t> SelectedFields(std::string_view keyBits);

// The frame checks in their fixed order; returns the number of records.
std::uint64_t CheckDataFrame(
    const DataFrame& frame, std::size_t fieldsPerRecord, std::string_view extractPath);

} // namespace tbdm
