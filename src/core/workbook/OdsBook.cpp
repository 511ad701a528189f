/*
 * Opens an OpenDocument spreadsheet held in a zip archive, giving the content reader a part opener
 * over the archive and content.xml's compressed size for progress.
 */
#include "core/workbook/OdsContent.h"
#include "core/workbook/WorkbookFault.h"
#include "core/workbook/Workbooks.h"

namespace tbdm {

std::unique_ptr<WorkbookBook> OpenOdsBook(const ZipArchive& archive)
{
    const ZipEntry* content = archive.Find("content.xml");
    if (!content)
        throw WorkbookFault("", "the archive has no content.xml, so it is no OpenDocument book");
    return OpenOdsParts(
        [&archive](std::string_view name) -> std::unique_ptr<ByteSource> {
            // A part the archive lacks yields null, which the reader takes as absent: a book
            // without styles.xml just has no shared styles.
            if (!archive.Find(name))
                return nullptr;
            return archive.Open(name);
        },
        content->compressedSize);
}

} // namespace tbdm
