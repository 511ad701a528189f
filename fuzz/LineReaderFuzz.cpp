// Any bytes cut into lines by the line reader, with a buffer size taken from the input, must
// give exactly the lines of a simple reference cut: at CR LF, a lone LF or a lone CR, no line
// for a break at the very end, and nothing from a NUL byte on.
#include "core/extract/LineReader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string_view> ReferenceCut(std::string_view text)
{
    text = text.substr(0, text.find('\0'));
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::size_t blockSize = 1 + data[0] % 40;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    static char empty = '\0';
    std::FILE* file = text.empty() ? fmemopen(&empty, 1, "rb")
                                   : fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
    if (!file)
        std::abort();
    const std::vector<std::string_view> expected = ReferenceCut(text);
    tbdm::LineReader reader(file, blockSize);
    std::string_view line;
    std::size_t count = 0;
    while (reader.Next(line)) {
        if (count >= expected.size() || line != expected[count])
            std::abort();
        ++count;
    }
    if (count != expected.size())
        std::abort();
    std::fclose(file);
    return 0;
}
