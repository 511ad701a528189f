/*
 * Checks that converting an extract does not depend on how its bytes reach the reader or where its
 * output goes. A seeded 1098-E extract with awkward content is written to a temporary folder. It
 * is converted with read buffers down to one byte and compared with the default buffer. The test
 * also compares output saved from memory with output streamed straight into the saved file.
 */
#include "core/extract/ConversionRun.h"
#include "core/extract/OutputFolderRegistry.h"
#include "core/extract/SaveOutput.h"
#include "support/FixedClock.h"
#include "support/MixedLineBreaks.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <random>

namespace tbdm {
namespace {

// A 1098-E extract with every kind of line break, blanks, quotes and commas in values, lines
// around the data block, lower-case markers and a NUL after the end marker, so that with a
// tiny buffer every one of them straddles a buffer boundary somewhere.
std::string GeneratedExtract()
{
    // The fixed seed gives the same records and line breaks on every call, so runs of one file are
    // comparable.
    std::mt19937 random(2016);
    std::string bytes;
    test::MixedLineBreaks line(bytes, random);
    line("form 1098-E");
    line("KEY 0191000000000010010000 \t");
    line("a note before the data");
    line("{begin data}");
    const char* const names[] = {"Smith, Anna", "  \"Q\" Co ", "O'Brien", "", "Lee\tJr"};
    const char* const tins[] = {"123-45-6789", "12-3456789", "987654321", ""};
    const char* const amounts[] = {"$1,234.50", "0", "+7", "", " 12.5 ", "$ 5"};
    // Each record is three lines (name, TIN, amount), and every conversion below expects exactly
    // 3000 of them.
    for (int r = 0; r < 3000; ++r) {
        line(names[random() % 5]);
        line(tins[random() % 4]);
        line(amounts[random() % 6]);
    }
    line("{End Data}");
    line("trailing");
    // The second end marker and the text after the NUL must add no records, because each
    // conversion still expects 3000.
    bytes.push_back('\0');
    return bytes + "{END DATA} after the NUL\r\n";
}

std::string ConvertWithBuffer(const std::string& path, std::size_t bufferSize)
{
    // The fixed clock keeps date-dependent output the same across runs.
    FixedClock clock(2016);
    MemoryOutput output;
    ConversionObserver quiet;
    ConversionSettings settings{RegionalSettings{}, clock};
    // The read buffer size is the only setting that differs between runs.
    settings.readBufferSize = bufferSize;
    const ConversionResult result = ConvertExtract(path, output, quiet, settings);
    EXPECT_EQ(result.recordCount, 3000u);
    return output.Bytes();
}

TEST(Streaming, ATinyBufferGivesTheSameBytesAsTheNormalOne)
{
    test::TempDir dir;
    const std::string path = dir.File("generated.txt");
    test::WriteFileBytes(path, GeneratedExtract());
    const std::string expected = ConvertWithBuffer(path, kDefaultReadBufferSize);
    // One known record traced through: the name keeps its comma inside quotes, the dashes leave
    // the TIN and it is labelled SSN, and $1,234.50 becomes 1234.50.
    EXPECT_NE(expected.find("\"Smith, Anna\",,,,,,,,,,SSN,123456789,,,1234.50,,,,\r\n"), std::string::npos);
    // At one byte every line break, marker and NUL is split across reads; the other sizes move the
    // splits to other offsets.
    for (std::size_t bufferSize : {1u, 2u, 3u, 5u, 8u, 13u, 64u}) {
        SCOPED_TRACE(bufferSize);
        EXPECT_EQ(ConvertWithBuffer(path, bufferSize), expected);
    }
}

TEST(Streaming, SavedFromMemoryOrStreamedTheOutputIsTheSame)
{
    test::TempDir dir;
    const std::string path = dir.File("generated.txt");
    test::WriteFileBytes(path, GeneratedExtract());
    IniFileRegistry registry(dir.File("TABRIX.ini"));
    FixedClock clock(2016);
    ConversionObserver quiet;

    MemoryOutput memory;
    const ConversionResult first = ConvertExtract(path, memory, quiet, {RegionalSettings{}, clock});
    // SaveOutput writes the bytes to 2016DM_generated.txt in the extract's folder, which the next
    // line reads back.
    const Text fromMemory = SaveOutput(path, first.formName, memory.Bytes(), registry);
    const std::string savedFromMemory = test::ReadFileBytes(dir.File("2016DM_generated.txt"));

    // The streamed run overwrites the file saved above, so its bytes must be read first.
    FileOutput streamed(dir.File("2016DM_generated.txt"));
    const ConversionResult second = ConvertExtract(path, streamed, quiet, {RegionalSettings{}, clock});
    // Both ways of saving must report the same text.
    EXPECT_EQ(SaveStreamedOutput(path, second.formName, streamed, registry), fromMemory);
    EXPECT_EQ(test::ReadFileBytes(dir.File("2016DM_generated.txt")), savedFromMemory);
    // Saving from memory writes the converted bytes unchanged.
    EXPECT_EQ(savedFromMemory, memory.Bytes());
}

} // namespace
} // namespace tbdm
