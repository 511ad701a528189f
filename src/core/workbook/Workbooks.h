#pragma once

#include "core/workbook/WorkbookCell.h"
#include "core/workbook/ZipArchive.h"

#include <memory>

namespace tbdm {

// An .xlsx (Office Open XML) book: xl/workbook.xml, its relationships, shared strings and
// styles. The archive outlives the book.
std::unique_ptr<WorkbookBook> OpenXlsxBook(const ZipArchive& archive);

// An .ods (OpenDocument) book: content.xml and styles.xml.
std::unique_ptr<WorkbookBook> OpenOdsBook(const ZipArchive& archive);

} // namespace tbdm
