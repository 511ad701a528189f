#pragma once

#include "core/workbook/ByteSource.h"
#include "core/workbook/WorkbookCell.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace tbdm {

// Opens a part of a book by name to stream it; null when the book has no such part.
using OpenBookPart = std::function<std::unique_ptr<ByteSource>(std::string_view name)>;

// An .ods book read through its parts, content.xml and styles.xml, whatever holds them: the
// archive for OpenOdsBook, texts in memory for the tests. contentFileBytes is content.xml's
// size in the file, for a progress line. The parts' owner outlives the book and its sheets.
std::unique_ptr<WorkbookBook> OpenOdsParts(OpenBookPart openPart, std::uint64_t contentFileBytes);

} // namespace tbdm
