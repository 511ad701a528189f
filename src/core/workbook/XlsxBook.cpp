/*
 * Opens an .xlsx book from a zip archive by wrapping the archive as BookParts, through which the
 * book reads each of its parts by name. ZipParts holds only a reference, so the archive must
 * outlive the parts and the book built on them.
 */
#include "core/workbook/BookParts.h"
#include "core/workbook/Workbooks.h"
#include "core/workbook/XlsxParts.h"

namespace tbdm {
namespace {

class ZipParts final : public BookParts {
public:
    explicit ZipParts(const ZipArchive& archive)
        : m_archive(archive)
    {
    }

    bool Has(std::string_view name) const override
    {
        return m_archive.Find(name) != nullptr;
    }

    std::string ReadAll(std::string_view name, std::uint64_t limit) const override
    {
        return m_archive.ReadAll(name, limit);
    }

    std::unique_ptr<ByteSource> Open(std::string_view name) const override
    {
        return m_archive.Open(name);
    }

    std::uint64_t FileBytes(std::string_view name) const override
    {
        const ZipEntry* entry = m_archive.Find(name);
        // A name the archive lacks counts as 0 bytes; otherwise this is the entry's compressed
        // size.
        return entry ? entry->compressedSize : 0;
    }

private:
    const ZipArchive& m_archive;
};

} // namespace

std::unique_ptr<BookParts> ZipBookParts(const ZipArchive& archive)
{
    return std::make_unique<ZipParts>(archive);
}

std::unique_ptr<WorkbookBook> OpenXlsxBook(const ZipArchive& archive)
{
    return OpenXlsxBook(ZipBookParts(archive));
}

} // namespace tbdm
