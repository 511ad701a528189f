/*
 * Turns a catalogue number into a form's field list. The descriptor strings of the schema table
 * are copied out, then each one is split into a label and a one-character type code.
 * TinTypeIndexOf then finds which of those fields carries the TIN type.
 */
#include "core/schema/FieldSchema.h"

#include "core/schema/FieldSchemaTable.h"
#include "core/schema/TypeCodes.h"
#include "core/text/TextHelpers.h"

namespace tbdm {

void BuildFieldSchema(std::uint8_t formNumber, std::vector<std::string>& descriptors)
{
    // Only the low seven bits pick the table, so 0x83 and 3 give the same descriptors. Descriptors
    // are appended, so anything already in the vector stays ahead of them.
    for (std::string_view descriptor : FieldSchemaTable(formNumber & 0x7F))
        descriptors.emplace_back(descriptor);
}

std::string FieldLabelOf(std::string_view descriptor)
{
    // Starting at character 2 with size-1 characters takes everything after the type code. An
    // empty or one-character descriptor gives an empty label.
    return MidOrBlanks(descriptor, 2, static_cast<long long>(descriptor.size()) - 1);
}

std::string TypeCodeOf(std::string_view descriptor)
{
    return std::string(LeftPart(descriptor, 1));
}

std::vector<Field> LoadFields(std::uint8_t formNumber)
{
    std::vector<std::string> descriptors;
    BuildFieldSchema(formNumber, descriptors);
    std::vector<Field> fields;
    fields.reserve(descriptors.size());
    for (const std::string& descriptor : descriptors)
        fields.push_back({FieldLabelOf(descriptor), TypeCodeOf(descriptor)});
    return fields;
}

int TinTypeIndexOf(const std::vector<Field>& fields)
{
    int index = -1;
    // The loop runs to the end instead of returning at the first match, so when two fields have
    // code "T" the later index wins. A code longer than one character never matches.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].typeCode.size() == 1 && fields[i].typeCode.front() == kTinTypeCode)
            index = static_cast<int>(i);
    }
    return index;
}

} // namespace tbdm
