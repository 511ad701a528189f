#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tbdm {

// The field descriptors of a catalogue entry (2 to 34); empty for any other number.
// Each descriptor is the type code followed by the field label.
std::span<const std::string_view> FieldSchemaTable(std::uint8_t formNumber);

} // namespace tbdm
