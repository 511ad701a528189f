#pragma once

#include "core/schema/FieldSchema.h"

#include <string>
#include <vector>

namespace tbdm::app {

// The start of a sheet that imports without a map: a UTF-8 CSV file (with a byte order mark,
// so that a spreadsheet reads it so) holding one header row, the labels of the ticked fields
// in field order, ended by CR LF.
std::string CsvTemplateBytes(const std::vector<Field>& fields, const std::vector<bool>& ticked);

} // namespace tbdm::app
