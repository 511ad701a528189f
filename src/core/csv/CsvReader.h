#pragma once

#include "core/csv/RowSource.h"
#include "core/messages/Text.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tbdm {

// What the command line may fix; what it leaves open is detected from the file.
struct CsvFormat {
    std::optional<char> delimiter;
    std::optional<CsvEncoding> encoding;
};

// Reads CSV as RFC 4180 writes it, streaming through one buffer so that memory does not grow
// with the file: cells quoted or not, a doubled quote inside a quoted cell, rows ended by
// CR LF, LF or a lone CR, a UTF-8 byte order mark skipped, and a first line "sep=X" taken as
// the delimiter (one given wins) and skipped, its line still counted. The encoding, unless
// given, is UTF-8 when the whole file is, else Windows-1252. UTF-16 and workbooks are refused. A cell may not
// hold a line break or a NUL, so every row is one line and its number the line's. Faults throw UserError with
// the row, the column and trailer.
class CsvReader final : public RowSource {
public:
    CsvReader(
        std::FILE* file, const CsvFormat& format, Text trailer, std::size_t blockSize = std::size_t{1} << 20);

    // False at the end of the file. Blank rows are returned too: one empty cell.
    bool Next(CsvRow& row) override;

    CsvEncoding Encoding() const override
    {
        return m_encoding;
    }

    // The delimiter given, or found in the file's first line.
    char Delimiter() const
    {
        return m_delimiter;
    }

    // Whether every byte of the file is ASCII, as the reading that decided its encoding found
    // (never so when the encoding is given): then its cells are Windows-1252 as they stand.
    bool IsAscii() const override
    {
        return m_ascii;
    }

    // Appends a cell's text as Windows-1252 to out; a fault names the cell.
    void AppendText(
        std::string_view cell, std::uint64_t row, std::size_t column, std::string& out) const override;

    // From now on a fault names its cell as a spreadsheet does, by column letter and, once the
    // header row is read, its header (headers, kept by the caller); a map file keeps numbers.
    void NameCellsAsSheet(const std::vector<std::string>* headers);

    void StartData(SheetColumns columns) override
    {
        NameCellsAsSheet(columns.headers);
    }

    // The bytes of the file taken so far, the byte order mark included.
    std::uint64_t BytesRead() const override
    {
        return m_bytesBeforeBuffer + m_pos;
    }

private:
    void Fill(std::size_t size);
    void RefuseWhatIsNotCsv(std::string_view head) const;
    CsvEncoding DecideEncoding();
    bool HasByte();
    char Peek() const
    {
        return m_buffer[m_pos];
    }
    std::optional<std::size_t> LineInBuffer() const;
    std::optional<std::size_t> QuotedCellInLine(std::string_view line, std::size_t at, CsvRow& row);
    bool SplitLine(std::string_view line, CsvRow& row);
    void SkipLine(std::size_t length);
    void ReadPlainCell();
    void ReadQuotedCell();
    // Appends the bytes up to stop, a line break, a NUL or the buffer's end.
    void AppendRun(char stop);
    [[noreturn]] void Fail(std::string_view what) const;
    Text FaultMessage(std::uint64_t row, std::size_t column, std::string_view what) const;

    std::FILE* m_file;
    Text m_trailer;
    std::string m_buffer;
    std::size_t m_blockSize;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    std::uint64_t m_bytesBeforeBuffer = 0;
    bool m_atEnd = false;
    char m_delimiter = ',';
    CsvEncoding m_encoding = CsvEncoding::Utf8;
    bool m_ascii = false;
    std::uint64_t m_row = 0;
    std::string m_rowText;
    std::vector<std::size_t> m_cellEnds;
    bool m_sheet = false;
    const std::vector<std::string>* m_headers = nullptr;
};

} // namespace tbdm
