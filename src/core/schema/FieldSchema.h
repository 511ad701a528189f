#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tbdm {

// Appends the descriptors of the catalogue entry named by the low seven bits of
// formNumber; nothing for a number above 34.
void BuildFieldSchema(std::uint8_t formNumber, std::vector<std::string>& descriptors);

// The parts of a descriptor, as a field row shows them.
std::string FieldLabelOf(std::string_view descriptor);
std::string TypeCodeOf(std::string_view descriptor);

// A field as the loaded form's rows carry it.
struct Field {
    std::string label;
    std::string typeCode;
};

std::vector<Field> LoadFields(std::uint8_t formNumber);

// Schema index of the last field of type code "T", or -1.
int TinTypeIndexOf(const std::vector<Field>& fields);

} // namespace tbdm
