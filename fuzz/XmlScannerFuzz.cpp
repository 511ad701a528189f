// Any bytes read as a workbook part, a step of reads taken from the first byte: the scanner
// either gives its events to the end or refuses the part with a WorkbookFault; it never
// crashes, reads out of bounds or stops short of either. With the first byte's high bit set,
// the bytes are an .ods book's content.xml instead, each of its sheets read to the end.
#include "core/workbook/OdsContent.h"
#include "core/workbook/StringByteSource.h"
#include "core/workbook/WorkbookFault.h"
#include "core/workbook/XmlScanner.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void DrainEvents(tbdm::ByteSource& source)
{
    tbdm::XmlScanner scanner(source, "content.xml");
    int depth = 0;
    for (tbdm::XmlEvent event = scanner.Next(); event != tbdm::XmlEvent::Eof; event = scanner.Next()) {
        if (event == tbdm::XmlEvent::Start) {
            ++depth;
            (void)scanner.Attribute("name");
            // Skipping some elements exercises SkipElement as much as Next.
            if (depth % 2 == 0 && scanner.Name().size() % 2 == 0) {
                scanner.SkipElement();
                --depth;
            }
        } else if (event == tbdm::XmlEvent::End) {
            --depth;
        }
        if (depth < 0)
            std::abort();
    }
    if (depth != 0)
        std::abort();
}

void ReadBook(const std::string& content, std::size_t step)
{
    const auto book = tbdm::OpenOdsParts(
        [&content, step](std::string_view name) -> std::unique_ptr<tbdm::ByteSource> {
            if (name != "content.xml")
                return nullptr;
            return std::make_unique<tbdm::StringByteSource>(content, step);
        },
        content.size());
    (void)book->FirstVisibleSheet();
    const std::size_t sheets = book->Sheets().size();
    for (std::size_t i = 0; i < sheets; ++i) {
        const auto rows = book->OpenSheet(i);
        tbdm::WorkbookRow row;
        std::uint64_t last = 0;
        while (rows->Next(row)) {
            if (row.number <= last || row.cells.empty())
                std::abort();
            last = row.number;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::size_t step = 1 + (data[0] & 0x7F) % 16;
    std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        if (data[0] & 0x80) {
            ReadBook(bytes, step);
        } else {
            tbdm::StringByteSource source(std::move(bytes), step);
            DrainEvents(source);
        }
    } catch (const tbdm::WorkbookFault& fault) {
        if (fault.Part() != "content.xml")
            std::abort();
    }
    return 0;
}
