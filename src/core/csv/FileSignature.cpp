/*
 * Tells a workbook from a CSV file by comparing the file's first bytes with the two signatures
 * that the Workbook enum lists, and returns None for anything else.
 */
#include "core/csv/FileSignature.h"

namespace tbdm {

Workbook WorkbookSignature(std::string_view head)
{
    if (head.starts_with("PK\x03\x04"))
        return Workbook::Zip;
    if (head.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return Workbook::Ole2;
    return Workbook::None;
}

} // namespace tbdm
