#pragma once

#include <optional>
#include <string_view>

namespace tbdm {

// One character decides how a field's value is read, checked and defaulted. Codes are
// compared case-sensitively: "C" and "c" are different codes.
struct TypeCodeInfo {
    char code;
    std::string_view hint;
    std::string_view recordDefault;
};

// In the order in which the hint look-up tries them.
extern const TypeCodeInfo kTypeCodes[21];

// The hint shown for a field's type code text; none for an unknown code.
std::optional<std::string_view> TypeCodeHint(std::string_view code);

// The value an output column holds until the extract supplies one; empty for unknown codes.
std::string_view RecordDefault(std::string_view code);

inline constexpr char kTinTypeCode = 'T';

} // namespace tbdm
