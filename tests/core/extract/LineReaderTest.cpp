#include "core/extract/LineReader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace tbdm {
namespace {

std::vector<std::string> ReadLines(const std::string& bytes, std::size_t blockSize)
{
    static const test::TempDir dir; // one for the thousands of texts below
    const std::string path = dir.File("lines.txt");
    test::WriteFileBytes(path, bytes);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    LineReader reader(file.get(), blockSize);
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.Next(line))
        lines.emplace_back(line);
    return lines;
}

TEST(LineReader, CutsAtEveryKindOfLineBreakWhateverTheBufferSize)
{
    using Lines = std::vector<std::string>;
    struct Case {
        const char* name;
        std::string bytes;
        Lines lines;
    };
    const Case cases[] = {
        {"empty file", "", {}},
        {"one line without break", "abc", {"abc"}},
        {"break at the end adds no line", "abc\r\n", {"abc"}},
        {"mixed breaks", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
        {"empty lines kept", "\r\n\r\nx\n\n", {"", "", "x", ""}},
        {"lone CR at the end", "a\r", {"a"}},
        {"NUL ends the text", std::string("ab\0cd\r\nef", 9), {"ab"}},
        {"NUL after a break", std::string("ab\r\n\0cd", 7), {"ab"}},
        {"NUL first", std::string("\0ab", 3), {}},
        {"blanks and tabs belong to the line", " a\t \r\n", {" a\t "}},
        {"high bytes pass", "\xe9\xff\x80\n", {"\xe9\xff\x80"}},
    };
    for (std::size_t blockSize : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{4096}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", block " + std::to_string(blockSize));
            EXPECT_EQ(ReadLines(c.bytes, blockSize), c.lines);
        }
    }
}

TEST(LineReader, LinesLongerThanTheBufferAndCrLfAcrossItsEdge)
{
    const std::string longLine(10000, 'x');
    std::string bytes;
    for (int i = 0; i < 50; ++i)
        bytes += std::to_string(i) + "\r\n";
    bytes += longLine + "\r\nend";
    std::vector<std::string> expected;
    for (int i = 0; i < 50; ++i)
        expected.push_back(std::to_string(i));
    expected.push_back(longLine);
    expected.push_back("end");
    for (std::size_t blockSize : {std::size_t{5}, std::size_t{7}, std::size_t{64}})
        EXPECT_EQ(ReadLines(bytes, blockSize), expected) << blockSize;
}

} // namespace
} // namespace tbdm

namespace tbdm {
namespace {

// The reader tests sixteen (SSE2) or eight bytes at a time where it can and byte by byte near
// the end of its buffer; a one-byte buffer never takes the block paths. Every break and every
// near miss (tab, other control bytes, high bytes) is put at each offset within a block and
// across buffer edges.
#ifdef _WIN32
// Files are slow to make under Wine, where these tests also run: one block and a little more,
// and one near miss of each kind.
constexpr std::size_t kLongestRun = 20;
const std::string kFillers[] = {"x", "\t", "\x0e", "\x80", " "};
#else
constexpr std::size_t kLongestRun = 40;
const std::string kFillers[] = {"x", "\t", "\x0b", "\x0c", "\x0e", "\x80", "\xff", "\xe9", " "};
#endif

TEST(LineReader, WordScanCutsWhereTheByteScanCuts)
{
    const std::string breaks[] = {"\r\n", "\n", "\r", "\n\r", std::string(1, '\0')};
    std::vector<std::string> texts;
    for (const std::string& lineBreak : breaks) {
        for (const std::string& filler : kFillers) {
            for (std::size_t offset = 0; offset < kLongestRun; ++offset) {
                std::string text;
                for (std::size_t i = 0; i < offset; ++i)
                    text += (i % 3 == 1) ? filler : std::string("a");
                text += lineBreak + filler + "tail" + lineBreak + std::string(offset, 'b') + filler;
                texts.push_back(text);
            }
        }
    }
    // Lines of every length in a row, so that breaks fall on every offset of every word.
    std::string rows;
    for (std::size_t length = 0; length < kLongestRun; ++length)
        rows += std::string(length, static_cast<char>('c' + length % 3)) + (length % 4 == 0 ? "\n" : "\r\n");
    texts.push_back(rows);
    texts.push_back(rows + std::string(1, '\0') + rows);

    for (const std::string& text : texts) {
        const std::vector<std::string> byByte = ReadLines(text, 1);
        for (std::size_t blockSize :
            {std::size_t{8}, std::size_t{9}, std::size_t{15}, std::size_t{16}, std::size_t{17},
                std::size_t{31}, std::size_t{32}, std::size_t{33}, std::size_t{64}, std::size_t{4096}}) {
            SCOPED_TRACE("block " + std::to_string(blockSize) + ", text of " + std::to_string(text.size()));
            EXPECT_EQ(ReadLines(text, blockSize), byByte);
        }
    }
    // CR LF pairs split by the end of the buffered bytes at every offset of a 16-byte block:
    // equal lines of each length, read through buffers of each size around one block.
    for (std::size_t length = 0; length < kLongestRun; ++length) {
        std::string text;
        for (int i = 0; i < 12; ++i)
            text += std::string(length, static_cast<char>('d' + i % 3)) + "\r\n";
        const std::vector<std::string> byByte = ReadLines(text, 1);
        for (std::size_t blockSize = 14; blockSize < 10 + kLongestRun; ++blockSize) {
            SCOPED_TRACE("block " + std::to_string(blockSize) + ", lines of " + std::to_string(length));
            EXPECT_EQ(ReadLines(text, blockSize), byByte);
        }
    }
    // The byte scan itself is checked against the cases above; here, one hand-counted text.
    EXPECT_EQ(ReadLines(std::string("a\tb\x0b\r\n\xff\x0e") + "\n" + std::string("1234567\r", 8) + "z", 16),
        (std::vector<std::string>{"a\tb\x0b", "\xff\x0e", "1234567", "z"}));
}

} // namespace
} // namespace tbdm
