#pragma once

#include "core/schema/FieldSchema.h"
#include "core/schema/FormCatalogue.h"
#include "core/template/TemplateText.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tbdm::test {

// An extract of form with the fields at the given schema indices ticked and records of
// values in their order, every line ended by CR LF.
inline std::string MakeExtract(const std::string& form, const std::vector<std::size_t>& ticked,
    const std::vector<std::vector<std::string>>& records)
{
    const std::vector<Field> fields = LoadFields(static_cast<std::uint8_t>(*FindFormByExtractName(form)));
    std::vector<TemplateField> rows;
    for (std::size_t i = 0; i < fields.size(); ++i)
        rows.push_back({fields[i].label, std::find(ticked.begin(), ticked.end(), i) != ticked.end()});
    std::string bytes = "FORM " + form + "\r\n" + BuildKeyLine(rows) + "\r\n{BEGIN DATA}\r\n";
    for (const auto& record : records) {
        for (const std::string& value : record)
            bytes += value + "\r\n";
    }
    return bytes + "{END DATA}\r\n";
}

} // namespace tbdm::test
