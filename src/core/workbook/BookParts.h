#pragma once

#include "core/workbook/ByteSource.h"
#include "core/workbook/ZipArchive.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tbdm {

// The parts of a workbook by their names inside it: its zip archive, or in tests texts held in
// memory, so that a book is read the same either way.
class BookParts {
public:
    virtual ~BookParts() = default;
    virtual bool Has(std::string_view name) const = 0;
    // The whole part; refused with a WorkbookFault past limit bytes.
    virtual std::string ReadAll(std::string_view name, std::uint64_t limit) const = 0;
    virtual std::unique_ptr<ByteSource> Open(std::string_view name) const = 0;
    // The part's bytes in the file, compressed, for a progress line.
    virtual std::uint64_t FileBytes(std::string_view name) const = 0;
};

// The entries of the archive, which outlives them.
std::unique_ptr<BookParts> ZipBookParts(const ZipArchive& archive);

} // namespace tbdm
