#pragma once

#include "core/csv/CsvReader.h"
#include "core/csv/Utf8.h"

#include <string>
#include <string_view>

namespace tbdm {

// A cell as Windows-1252 for a comparison or a message, where a fault of its own is not the
// point: UTF-8 text is turned up to its first character the code page lacks.
inline std::string CellText(std::string_view cell, CsvEncoding encoding)
{
    if (encoding == CsvEncoding::Windows1252)
        return std::string(cell);
    std::string text;
    Utf8ToWindows1252(cell, text);
    return text;
}

} // namespace tbdm
