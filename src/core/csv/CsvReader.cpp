#include "core/csv/CsvReader.h"

#include "core/csv/CsvDetection.h"
#include "core/csv/CsvMessages.h"
#include "core/csv/FileSignature.h"
#include "core/csv/Utf8.h"
#include "core/csv/Utf8Scan.h"
#include "core/extract/ExtractMessages.h"
#include "core/io/SafeFileWriter.h"
#include "core/messages/UserError.h"
#include "core/text/ByteMasks.h"

#include <algorithm>
#include <cerrno>

namespace tbdm {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

} // namespace

CsvReader::CsvReader(std::FILE* file, const CsvFormat& format, Text trailer, std::size_t blockSize)
    : m_file(file)
    , m_trailer(std::move(trailer))
    , m_buffer(std::max(blockSize, kEncodingSampleSize + kUtf8ByteOrderMark.size()), '\0')
    , m_blockSize(std::max<std::size_t>(blockSize, 1))
{
    Fill(m_buffer.size());
    RefuseWhatIsNotCsv(std::string_view(m_buffer.data(), m_end));
    m_encoding = format.encoding ? *format.encoding : DecideEncoding();
    if (std::string_view(m_buffer.data(), m_end).starts_with(kUtf8ByteOrderMark))
        m_pos = kUtf8ByteOrderMark.size();
    const std::string_view start(m_buffer.data() + m_pos, m_end - m_pos);
    if (const auto line = ReadSeparatorLine(start)) {
        m_delimiter = format.delimiter.value_or(line->delimiter);
        m_pos += line->length;
        m_row = 1;
    } else {
        m_delimiter = format.delimiter.value_or(DetectDelimiter(start));
    }
}

void CsvReader::RefuseWhatIsNotCsv(std::string_view head) const
{
    if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF"))
        throw UserError(Text(kUtf16File).Append(m_trailer));
    if (const Workbook workbook = WorkbookSignature(head); workbook != Workbook::None)
        throw UserError(Text(WorkbookText(workbook)).Append(m_trailer));
}

// A file that fits the first block, or whose first block is not UTF-8, is judged there; a
// longer one is read through once beforehand, since its first letter beyond ASCII may come
// anywhere.
CsvEncoding CsvReader::DecideEncoding()
{
    if (m_atEnd) {
        m_ascii = AsciiRun(m_buffer.data(), m_end) == m_end;
        return DetectEncoding(std::string_view(m_buffer.data(), m_end), SampleEnd::EndOfText);
    }
    if (!IsUtf8Sample(std::string_view(m_buffer.data(), m_end), SampleEnd::CutShort))
        return CsvEncoding::Windows1252;
    const std::optional<FileText> text = ScanFileText(m_file, m_buffer, m_trailer);
    if (!text) // a pipe, which cannot be read twice: its first block decides
        return CsvEncoding::Utf8;
    m_end = 0; // the file is read again from its start: the first block is not counted twice
    Fill(m_buffer.size());
    m_ascii = *text == FileText::Ascii;
    return *text == FileText::NotUtf8 ? CsvEncoding::Windows1252 : CsvEncoding::Utf8;
}

void CsvReader::Fill(std::size_t size)
{
    m_bytesBeforeBuffer += m_end;
    m_pos = 0;
    m_end = std::fread(m_buffer.data(), 1, size, m_file);
    if (m_end < size) {
        if (std::ferror(m_file))
            throw UserError(CannotReadMessage(SystemErrorText(errno), m_trailer));
        m_atEnd = true;
    }
}

bool CsvReader::HasByte()
{
    if (m_pos < m_end)
        return true;
    if (m_atEnd)
        return false;
    Fill(m_blockSize);
    return m_end > 0;
}

// The line at m_pos when the buffer holds all of it and its line break: its length, without
// the break; nothing when the next block may go on with it, or it holds a NUL.
std::optional<std::size_t> CsvReader::LineInBuffer() const
{
    const std::string_view rest(m_buffer.data() + m_pos, m_end - m_pos);
    const std::size_t length = RunWithout(rest, {'\r', '\n', '\0', '\r'});
    if (length == rest.size())
        return m_atEnd ? std::optional(length) : std::nullopt;
    if (rest[length] == '\0' || (rest[length] == '\r' && length + 1 == rest.size() && !m_atEnd))
        return std::nullopt;
    return length;
}

// The quoted cell at at, its doubled quotes made single in m_rowText, which holds room for the
// whole line so that no cell's view moves; where it ends, or nothing when no quote closes it
// or text follows the closing quote.
std::optional<std::size_t> CsvReader::QuotedCellInLine(std::string_view line, std::size_t at, CsvRow& row)
{
    const std::size_t from = m_rowText.size();
    for (std::size_t pos = at + 1;;) {
        const std::size_t close = line.find('"', pos);
        if (close == std::string_view::npos)
            return std::nullopt;
        m_rowText.append(line.substr(pos, close - pos));
        if (close + 1 < line.size() && line[close + 1] == '"') {
            m_rowText.push_back('"');
            pos = close + 2;
            continue;
        }
        if (close + 1 < line.size() && line[close + 1] != m_delimiter)
            return std::nullopt;
        row.cells.emplace_back(m_rowText.data() + from, m_rowText.size() - from);
        return close + 1;
    }
}

// Splits a line into its cells without a byte-by-byte pass: an unquoted cell, as nearly every
// cell of a sheet is, as a view of the buffer, a quoted one through m_rowText. False, with row
// left unfinished, for a line with a fault, which the byte-by-byte reading takes and refuses.
bool CsvReader::SplitLine(std::string_view line, CsvRow& row)
{
    if (m_delimiter == '"' || m_delimiter == '\r' || m_delimiter == '\n') // read byte by byte as ever
        return false;
    row.cells.clear();
    m_rowText.clear();
    m_rowText.reserve(line.size());
    for (std::size_t at = 0;; ++at) { // past the delimiter
        std::size_t end = 0;
        if (at < line.size() && line[at] == '"') {
            const std::optional<std::size_t> quotedEnd = QuotedCellInLine(line, at, row);
            if (!quotedEnd)
                return false;
            end = *quotedEnd;
        } else {
            end = at + RunWithout(line.substr(at), {m_delimiter, m_delimiter, m_delimiter, m_delimiter});
            row.cells.push_back(line.substr(at, end - at));
        }
        if (end == line.size())
            return true;
        at = end;
    }
}

// Past the line and its break (CR LF, LF or a lone CR).
void CsvReader::SkipLine(std::size_t length)
{
    m_pos += length;
    if (m_pos == m_end)
        return;
    const char c = m_buffer[m_pos++];
    if (c == '\r' && m_pos < m_end && m_buffer[m_pos] == '\n')
        ++m_pos;
}

bool CsvReader::Next(CsvRow& row)
{
    if (!HasByte())
        return false;
    ++m_row;
    if (const std::optional<std::size_t> line = LineInBuffer()) {
        if (SplitLine(std::string_view(m_buffer.data() + m_pos, *line), row)) {
            row.number = m_row;
            SkipLine(*line);
            return true;
        }
    }
    m_rowText.clear();
    m_cellEnds.clear();
    for (;;) {
        if (HasByte() && Peek() == '"')
            ReadQuotedCell();
        else
            ReadPlainCell();
        m_cellEnds.push_back(m_rowText.size());
        if (!HasByte())
            break;
        const char c = Peek();
        ++m_pos;
        if (c == m_delimiter)
            continue;
        if (c == '\r' && HasByte() && Peek() == '\n')
            ++m_pos;
        break;
    }
    row.number = m_row;
    row.cells.clear();
    std::size_t begin = 0;
    for (std::size_t end : m_cellEnds) {
        row.cells.emplace_back(m_rowText.data() + begin, end - begin);
        begin = end;
    }
    return true;
}

void CsvReader::AppendRun(char stop)
{
    const std::size_t run
        = RunWithout(std::string_view(m_buffer.data() + m_pos, m_end - m_pos), {stop, '\r', '\n', '\0'});
    m_rowText.append(m_buffer.data() + m_pos, run);
    m_pos += run;
}

// An unquoted cell runs to the delimiter or the line's end; a quote in it is just a character.
void CsvReader::ReadPlainCell()
{
    while (HasByte()) {
        AppendRun(m_delimiter);
        if (m_pos == m_end)
            continue;
        if (Peek() == '\0')
            Fail(kCellHoldsNul);
        return;
    }
}

void CsvReader::ReadQuotedCell()
{
    ++m_pos;
    for (;;) {
        if (!HasByte())
            Fail(kQuoteNotClosed);
        AppendRun('"');
        if (m_pos == m_end)
            continue;
        const char c = Peek();
        if (c == '\0')
            Fail(kCellHoldsNul);
        if (c == '\r' || c == '\n')
            Fail(kCellHoldsLineBreak);
        ++m_pos;
        if (!HasByte())
            return;
        if (Peek() != '"')
            break;
        m_rowText.push_back('"');
        ++m_pos;
    }
    const char next = Peek();
    if (next != m_delimiter && next != '\r' && next != '\n')
        Fail(kTextAfterQuote);
}

void CsvReader::AppendText(
    std::string_view cell, std::uint64_t row, std::size_t column, std::string& out) const
{
    if (m_encoding == CsvEncoding::Windows1252 || m_ascii) {
        out.append(cell);
        return;
    }
    if (const std::optional<std::string> what = TranscodeFaultText(Utf8ToWindows1252(cell, out)))
        throw UserError(FaultMessage(row, column, *what));
}

void CsvReader::NameCellsAsSheet(const std::vector<std::string>* headers)
{
    m_sheet = true;
    m_headers = headers;
}

Text CsvReader::FaultMessage(std::uint64_t row, std::size_t column, std::string_view what) const
{
    if (m_sheet)
        return CellFaultMessage(SheetPlace(row, column, m_headers), what, m_trailer);
    return CellFaultMessage(row, column, what, m_trailer);
}

void CsvReader::Fail(std::string_view what) const
{
    throw UserError(FaultMessage(m_row, m_cellEnds.size() + 1, what));
}

} // namespace tbdm
