#pragma once

#include "core/schema/FieldSchema.h"

#include <string>
#include <string_view>
#include <vector>

namespace tbdm {

// The labels close to a text that names no field, nearest first, for a message that helps to
// fix it; none when no label is close, since an unrelated one only misleads. A label is close
// when it holds a telling word of the text (or a word the text's word begins, "Fed" for
// "Federal"), or when a few single-letter edits make one of the other. Ranked by most words
// in common, then fewest edits, letter case ignored, schema order on a tie. Only the text's
// first kQuotedTextLimit characters count.
std::vector<std::string> ClosestLabels(
    std::string_view text, const std::vector<Field>& fields, std::size_t count = 3);

} // namespace tbdm
