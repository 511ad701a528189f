#pragma once

#include "core/schema/FieldSchema.h"

#include <string>
#include <string_view>
#include <vector>

namespace tbdm {

// The labels nearest to a text that names no field, nearest first, for a message that
// helps to fix it: most words in common, then fewest single-letter edits, letter case
// ignored, schema order on a tie. Only the text's first kQuotedTextLimit characters count.
std::vector<std::string> ClosestLabels(
    std::string_view text, const std::vector<Field>& fields, std::size_t count = 3);

} // namespace tbdm
