// Any bytes read as a workbook part, a step of reads taken from the first byte: the scanner
// either gives its events to the end or refuses the part with a WorkbookFault; it never
// crashes, reads out of bounds or stops short of either.
#include "core/workbook/StringByteSource.h"
#include "core/workbook/WorkbookFault.h"
#include "core/workbook/XmlScanner.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::size_t step = 1 + data[0] % 16;
    tbdm::StringByteSource source(std::string(reinterpret_cast<const char*>(data + 1), size - 1), step);
    tbdm::XmlScanner scanner(source, "content.xml");
    try {
        int depth = 0;
        for (tbdm::XmlEvent event = scanner.Next(); event != tbdm::XmlEvent::Eof; event = scanner.Next()) {
            if (event == tbdm::XmlEvent::Start) {
                ++depth;
                (void)scanner.Attribute("name");
                // Skipping every other element exercises SkipElement as much as Next.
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
    } catch (const tbdm::WorkbookFault& fault) {
        if (fault.Part() != "content.xml")
            std::abort();
    }
    return 0;
}
