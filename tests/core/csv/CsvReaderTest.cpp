/*
 * Exercises CsvReader through temporary files. Next yields each row with its number, and
 * AppendText turns a cell into Windows-1252 text, taking the row and one-based column for fault
 * messages. Most cases run at several block sizes so results cannot depend on where a buffer ends.
 * The reader detects the delimiter and encoding unless a CsvFormat sets them, and honours a
 * leading sep= line. It refuses line breaks and NUL bytes in cells, broken quoting, bad UTF-8,
 * characters outside Windows-1252 and workbook files with a UserError ending in the constructor's
 * trailer.
 */
#include "core/csv/CsvReader.h"

#include "core/messages/UserError.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace tbdm {
namespace {

using namespace std::string_literals;

struct FileCloser {
    void operator()(std::FILE* file) const
    {
        std::fclose(file);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The bytes go to an anonymous temporary file that is rewound, so reading starts at the first
// byte.
File FileWith(std::string_view bytes)
{
    File file(std::tmpfile());
    std::fwrite(bytes.data(), 1, bytes.size(), file.get());
    std::rewind(file.get());
    return file;
}

// Every row as "number:cell|cell", each cell's text as Windows-1252, rows joined by " / ".
std::string ReadAll(std::string_view bytes, const CsvFormat& format = {}, std::size_t blockSize = 1 << 20)
{
    // " @X" is the trailer every fault message below is expected to end with.
    const File file = FileWith(bytes);
    CsvReader reader(file.get(), format, " @X", blockSize);
    std::string text;
    CsvRow row;
    while (reader.Next(row)) {
        text += (text.empty() ? "" : " / ") + std::to_string(row.number) + ":";
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            text += i ? "|" : "";
            // Columns are passed one-based, matching the "column 2" of the fault messages.
            reader.AppendText(row.cells[i], row.number, i + 1, text);
        }
    }
    return text;
}

std::string FaultOf(std::string_view bytes, const CsvFormat& format = {}, std::size_t blockSize = 1 << 20)
{
    try {
        ReadAll(bytes, format, blockSize);
    } catch (const UserError& error) {
        return error.what();
    }
    return "no fault";
}

// Small blocks put every buffer boundary inside a cell, a quote pair or a CR LF.
constexpr std::size_t kBlockSizes[] = {1, 2, 3, 7, 1 << 20};

TEST(CsvReader, ReadsWhatSpreadsheetsWrite)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string rows;
    };
    // Delimiter detection counts only delimiters outside quotes, and a tie between semicolon and
    // comma keeps the comma. Valid UTF-8 is turned into Windows-1252 bytes, while text that is not
    // UTF-8 is taken as Windows-1252 and kept. Any line-break convention ends a row, and a last
    // row without one still counts.
    const Case cases[] = {
        {"plain CR LF", "a,b\r\nc,d\r\n", "1:a|b / 2:c|d"},
        {"LF and lone CR", "a,b\nc,d\re,f", "1:a|b / 2:c|d / 3:e|f"},
        {"quoted delimiters and doubled quotes", "\"Smith, Anna\",\"Blue \"\"Sky\"\" LLC\",\"\"\r\n",
            "1:Smith, Anna|Blue \"Sky\" LLC|"},
        {"a quote inside an unquoted cell is a character", "5\" disk,x\r\n", "1:5\" disk|x"},
        {"empty cells and a trailing delimiter", ",a,,\r\n", "1:|a||"},
        {"a blank line is one empty cell", "a\r\n\r\nb\r\n", "1:a / 2: / 3:b"},
        {"UTF-8 byte order mark skipped", "\xEF\xBB\xBFName,X\r\n", "1:Name|X"},
        {"semicolons detected", "a;\"b,c\";d\r\n1,5;2;3\r\n", "1:a|b,c|d / 2:1,5|2|3"},
        {"tabs detected", "a\tb,c\td\r\n", "1:a|b,c|d"},
        {"quoted delimiters do not count", "\"a;b;c\",d\r\n", "1:a;b;c|d"},
        {"a tie keeps the comma", "a;b,c\r\n", "1:a;b|c"},
        {"UTF-8 to Windows-1252",
            "Jos\xC3\xA9,\xE2\x82\xAC"
            "5\r\n",
            "1:Jos\xE9|\x80"
            "5"},
        {"not UTF-8: Windows-1252 as it stands", "Jos\xE9,\x80\r\n", "1:Jos\xE9|\x80"},
        {"a doubled quote ends a quoted cell", "\"a\"\"\",\"\"\"b\"\r\n", "1:a\"|\"b"},
        {"no line break after the last row", "a,\"b\"\r\nc,", "1:a|b / 2:c|"},
        {"a CR as the file's last byte", "a,\"b\"\r", "1:a|b"},
    };
    for (const Case& c : cases) {
        for (std::size_t blockSize : kBlockSizes) {
            SCOPED_TRACE(std::string(c.name) + ", block " + std::to_string(blockSize));
            EXPECT_EQ(ReadAll(c.bytes, {}, blockSize), c.rows);
        }
    }
}

TEST(CsvReader, FormatGivenOverridesDetection)
{
    // A CsvFormat holds a delimiter and an encoding, and either may be left empty to be detected.
    EXPECT_EQ(ReadAll("a;b,c\r\n", {';', std::nullopt}), "1:a|b,c");
    EXPECT_EQ(ReadAll("a,b\tc\r\n", {'\t', std::nullopt}), "1:a,b|c");
    // Valid UTF-8 read as Windows-1252 keeps its bytes.
    EXPECT_EQ(ReadAll("\xC3\xA9\r\n", {std::nullopt, CsvEncoding::Windows1252}), "1:\xC3\xA9");
}

TEST(CsvReader, FaultsNameRowAndColumn)
{
    struct Case {
        const char* name;
        std::string bytes;
        CsvFormat format;
        std::string message;
    };
    // A line break in a quoted cell is refused even after a doubled quote. The column reported is
    // that of the cell where the fault lies.
    const Case cases[] = {
        {"line break in a quoted cell", "a,b\r\nc,\"d\r\ne\"\r\n", {},
            "Row 2, column 2: the cell holds a line break."},
        {"LF in a quoted cell", "\"a\nb\"\r\n", {}, "Row 1, column 1: the cell holds a line break."},
        {"NUL in a plain cell", "a,b\r\nc,d,e\0f\r\n"s, {}, "Row 2, column 3: the cell holds a NUL byte."},
        {"NUL in a quoted cell", "\"a\0\"\r\n"s, {}, "Row 1, column 1: the cell holds a NUL byte."},
        {"quote never closed", "a,\"b", {}, "Row 1, column 2: the quoted cell is not closed."},
        {"text after the closing quote", "\"a\"b,c\r\n", {},
            "Row 1, column 1: text follows the closing quote of the cell."},
        {"text after a doubled quote's closing quote", "a,\"b\"\"\"c\r\n", {},
            "Row 1, column 2: text follows the closing quote of the cell."},
        {"a line break after a doubled quote", "\"a\"\"\r\nb\"\r\n", {},
            "Row 1, column 1: the cell holds a line break."},
        {"invalid UTF-8 when UTF-8 is given", "a,\xE9\r\n", {std::nullopt, CsvEncoding::Utf8},
            "Row 1, column 2: the cell is not valid UTF-8."},
        {"overlong UTF-8", "a,\xC0\xAF\r\n", {std::nullopt, CsvEncoding::Utf8},
            "Row 1, column 2: the cell is not valid UTF-8."},
        {"no Windows-1252 byte", "a\r\n\xE4\xB8\xAD\r\n", {},
            "Row 2, column 1: the character U+4E2D cannot be written in Windows-1252."},
        {"a C1 control the code page lacks", "\xC2\x80\r\n", {},
            "Row 1, column 1: the character U+0080 cannot be written in Windows-1252."},
    };
    for (const Case& c : cases) {
        for (std::size_t blockSize : kBlockSizes) {
            SCOPED_TRACE(std::string(c.name) + ", block " + std::to_string(blockSize));
            EXPECT_EQ(FaultOf(c.bytes, c.format, blockSize), c.message + " @X");
        }
    }
}

TEST(CsvReader, EncodingIsDecidedByTheFirst64KiB)
{
    // The x's fill 64 KiB less one byte, so the two-byte sequence after them straddles that mark
    // and still reads as UTF-8. A lone lead byte at the file's end, or a surrogate's bytes, give
    // Windows-1252.
    const std::string sample = std::string((64 << 10) - 1, 'x');
    struct Case {
        const char* name;
        std::string bytes;
        CsvEncoding encoding;
    };
    const Case cases[] = {
        {"ASCII", "a,b\r\n", CsvEncoding::Utf8},
        {"a sequence cut by the sample's end", sample + "\xC3\xA9", CsvEncoding::Utf8},
        {"a file that ends inside a sequence", "a\xC3", CsvEncoding::Windows1252},
        {"a Windows-1252 letter", "Jos\xE9\r\n", CsvEncoding::Windows1252},
        {"a surrogate", "\xED\xA0\x80", CsvEncoding::Windows1252},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const File file = FileWith(c.bytes);
        EXPECT_EQ(CsvReader(file.get(), {}, "").Encoding(), c.encoding);
    }
}

// A letter beyond ASCII may come anywhere in an export: the encoding is decided by the
// whole file, read through once beforehand, whatever the block size.
TEST(CsvReader, EncodingIsDecidedByTheWholeFile)
{
    // 200 KiB of plain text puts the deciding bytes past 64 KiB and past the 70 KiB block.
    const std::string ascii = "City\r\n" + std::string(std::size_t{200} << 10, 'x') + "\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        CsvEncoding encoding;
        bool ascii; // its cells need no turning
    };
    const Case cases[] = {
        {"ASCII", ascii, CsvEncoding::Utf8, true},
        {"a Windows-1252 letter after 200 KiB", ascii + "Jos\xE9\r\n", CsvEncoding::Windows1252, false},
        {"UTF-8 after 200 KiB", ascii + "Jos\xC3\xA9\r\n", CsvEncoding::Utf8, false},
        {"a sequence not closed at the end", ascii + "Jos\xC3", CsvEncoding::Windows1252, false},
        {"a lead byte and then ASCII",
            ascii
                + "\xC3"
                  "A\r\n",
            CsvEncoding::Windows1252, false},
    };
    for (const Case& c : cases) {
        // At every block size, the first row must still come back as "City" with number 1 after
        // the encoding is known.
        for (std::size_t blockSize :
            {std::size_t{1}, std::size_t{3}, std::size_t{70 << 10}, std::size_t{1} << 20}) {
            SCOPED_TRACE(std::string(c.name) + ", block " + std::to_string(blockSize));
            const File file = FileWith(c.bytes);
            CsvReader reader(file.get(), {}, "", blockSize);
            EXPECT_EQ(reader.Encoding(), c.encoding);
            // IsAscii holds only when no byte beyond ASCII appears anywhere, even one that leaves
            // the file UTF-8.
            EXPECT_EQ(reader.IsAscii(), c.ascii);
            CsvRow row;
            ASSERT_TRUE(reader.Next(row));
            EXPECT_EQ(row.number, 1u);
            EXPECT_EQ(row.cells, (std::vector<std::string_view>{"City"}));
        }
    }
    // Read in 7-byte blocks, the late letter keeps its Windows-1252 byte in row 3.
    EXPECT_TRUE(ReadAll(ascii + "Jos\xE9\r\n", {}, 7).ends_with("x / 3:Jos\xE9"));
    // With UTF-8 given, a bad byte 200 KiB into the file is still reported at its own row and
    // column.
    EXPECT_EQ(FaultOf(ascii + "a,b\xFF\r\n", {std::nullopt, CsvEncoding::Utf8}),
        "Row 3, column 2: the cell is not valid UTF-8. @X");
}

TEST(CsvReader, ASepLineNamesTheDelimiterAndIsNoRow)
{
    struct Case {
        const char* name;
        std::string bytes;
        CsvFormat format;
        std::string rows;
    };
    // A first line of "sep=" plus one character sets the delimiter, matched regardless of case and
    // after a byte order mark. It counts as row 1 but is not returned. A given delimiter overrides
    // it, yet the line is still dropped. More text after the character, or the line not being
    // first, makes it an ordinary row.
    const Case cases[] = {
        {"sep=; then LF", "sep=;\na;b,c\n", {}, "2:a|b,c"},
        {"after a byte order mark, CR LF", "\xEF\xBB\xBFSEP=,\r\na;b,c\r\n", {}, "2:a;b|c"},
        {"a tab", "sep=\t\na\tb\n", {}, "2:a|b"},
        {"the delimiter given wins", "sep=;\na;b,c\n", {',', std::nullopt}, "2:a;b|c"},
        {"the whole file", "sep=;", {}, ""},
        {"more after the sign is a row", "sep=;;\na\n", {}, "1:sep=|| / 2:a"},
        {"not first", "a\nsep=;\n", {}, "1:a / 2:sep=;"},
    };
    for (const Case& c : cases) {
        for (std::size_t blockSize : kBlockSizes) {
            SCOPED_TRACE(std::string(c.name) + ", block " + std::to_string(blockSize));
            EXPECT_EQ(ReadAll(c.bytes, c.format, blockSize), c.rows);
        }
    }
}

TEST(CsvReader, AWorkbookIsToldForWhatItIs)
{
    const std::string zip
        = "The file is a workbook (.xlsx or .ods) or another zip file, not CSV text; open it "
          "in its spreadsheet program, save the sheet as CSV (UTF-8) and import that. @X";
    const std::string ole2
        = "The file is a legacy Excel workbook (.xls) or a workbook saved with a password, "
          "not CSV text; open it in its spreadsheet program, save the sheet as CSV (UTF-8) "
          "and import that. @X";
    // The first bytes alone mark a zip archive or a legacy workbook, and the check runs even when
    // delimiter and encoding are given. "PK" followed by a comma is read as an ordinary row.
    EXPECT_EQ(FaultOf("PK\x03\x04\x14\0\0\x08"s), zip);
    EXPECT_EQ(FaultOf("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0"s), ole2);
    EXPECT_EQ(FaultOf("PK\x03\x04"s, {',', CsvEncoding::Windows1252}), zip);
    EXPECT_EQ(ReadAll("PK,x\r\n"), "1:PK|x");
}

} // namespace
} // namespace tbdm
