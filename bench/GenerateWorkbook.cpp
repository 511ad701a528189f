// Writes the rows of a CSV file (as generate-extract --csv makes it: one header row, no line
// breaks in cells) as an .xlsx or .ods workbook of one sheet, for the workbook import benchmark:
// text as shared strings (an .ods as text cells), plain numbers as numbers, a column of SSNs or
// TINs as numbers in the format 000-00-0000, runs of empty cells in an .ods as one repeated
// cell. It streams: the CSV is read once, the zip is written as it goes (deflate, and ZIP64
// once an entry or the archive passes 4 GiB, as content.xml of a million rows may), so memory
// stays flat whatever the row count.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// The largest value a 32-bit zip field can hold; a field at this value means the real one is kept
// in a ZIP64 record.
constexpr std::uint64_t kMax32 = 0xFFFFFFFFu;

// Zip fields are little-endian, and only the low 16 bits of value are written.
void Put16(std::string& out, std::uint32_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(std::string& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Low word first, then high, giving the 8-byte little-endian form.
void Put64(std::string& out, std::uint64_t value)
{
    Put32(out, static_cast<std::uint32_t>(value & kMax32));
    Put32(out, static_cast<std::uint32_t>(value >> 32));
}

// Every entry's time and date: 1980-01-01 00:00, the first the format holds, so that the same
// rows always give the same bytes.
void PutStamp(std::string& out)
{
    // Time 0 is 00:00:00. The date packs (year - 1980) << 9, month << 5 and day, so year 0, month
    // 1, day 1 gives (1 << 5) | 1 = 33.
    Put16(out, 0);
    Put16(out, (1 << 5) | 1);
}

// Anything at or above 4 GiB becomes 0xFFFFFFFF, the value that sends a reader to the ZIP64 field;
// 5 GiB, for example, becomes 0xFFFFFFFF.
std::uint32_t Clamp32(std::uint64_t value)
{
    return value >= kMax32 ? static_cast<std::uint32_t>(kMax32) : static_cast<std::uint32_t>(value);
}

// A zip archive written front to back. A deflated entry's sizes and CRC follow its data in a
// data descriptor (8-byte sizes once past 4 GiB); the central directory gets a ZIP64 extra
// field for what passes 4 GiB, and the archive a ZIP64 end record when the directory does.
class ZipWriter {
public:
    // Throws if the file cannot be opened; the destructor closes it only if Finish has not already
    // done so.
    explicit ZipWriter(const char* path)
        : file_(std::fopen(path, "wb"))
    {
        if (!file_)
            throw std::runtime_error(std::string("cannot write ") + path);
    }
    ~ZipWriter()
    {
        if (file_)
            std::fclose(file_);
    }
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // An entry stored as it is, its sizes known: the first entry of an .ods, "mimetype".
    void AddStored(const std::string& name, std::string_view data)
    {
        // A stored entry's CRC comes from one crc32 call over all of data, and its size and
        // compressed size are equal; the last two fields give method 0 and no flags.
        Entry entry{name,
            static_cast<std::uint32_t>(
                crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()))),
            data.size(), data.size(), offset_, 0, 0};
        WriteLocalHeader(entry);
        Write(data);
        entries_.push_back(entry);
    }

    // A deflated entry is written as Begin, any number of Appends, then End; only the last entry
    // in entries_ is ever open. Method 8 is deflate, and flag 0x08 puts the CRC and sizes in a
    // descriptor after the data, so the local header carries zeros. windowBits -15 asks zlib for
    // raw deflate with no zlib wrapper, as zip entries hold it.
    void Begin(const std::string& name)
    {
        entries_.push_back(Entry{name, 0, 0, 0, offset_, 8, 0x08});
        WriteLocalHeader(entries_.back());
        // Resetting the stream before each init keeps no state from the previous entry.
        stream_ = z_stream{};
        if (deflateInit2(&stream_, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::runtime_error("deflateInit2 failed");
    }

    void Append(std::string_view data)
    {
        // Passing the running CRC back to crc32 chains the calls, so the result equals one crc32
        // over every byte appended.
        Entry& entry = entries_.back();
        entry.crc = static_cast<std::uint32_t>(
            crc32(entry.crc, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
        entry.size += data.size();
        Deflate(data, Z_NO_FLUSH);
    }

    void End()
    {
        // Z_FINISH with no new input drains whatever deflate still holds and ends the stream.
        Deflate({}, Z_FINISH);
        deflateEnd(&stream_);
        const Entry& entry = entries_.back();
        std::string descriptor;
        // The descriptor holds its signature, the CRC, then compressed and uncompressed sizes, 8
        // bytes each when either size reaches 4 GiB; a 5 GiB content.xml that compresses to 300
        // MiB still gets both as 8 bytes.
        Put32(descriptor, 0x08074b50);
        Put32(descriptor, entry.crc);
        const bool wide = entry.size >= kMax32 || entry.compressed >= kMax32;
        wide ? Put64(descriptor, entry.compressed)
             : Put32(descriptor, static_cast<std::uint32_t>(entry.compressed));
        wide ? Put64(descriptor, entry.size) : Put32(descriptor, static_cast<std::uint32_t>(entry.size));
        Write(descriptor);
    }

    void Add(const std::string& name, std::string_view data)
    {
        Begin(name);
        Append(data);
        End();
    }

    void Finish();

private:
    // size is the uncompressed byte count, compressed the bytes written after the local header,
    // and offset where that header starts; all three are 64-bit so sizes past 4 GiB are tracked.
    struct Entry {
        std::string name;
        std::uint32_t crc;
        std::uint64_t size, compressed, offset;
        std::uint16_t method, flags;
    };

    // offset_ counts every byte written, which gives each entry's header offset and the
    // directory's start.
    void Write(std::string_view data)
    {
        if (std::fwrite(data.data(), 1, data.size(), file_) != data.size())
            throw std::runtime_error("write failed");
        offset_ += data.size();
    }

    // With Z_NO_FLUSH the loop repeats only while deflate fills the whole 64 KiB buffer, since it
    // may hold more output; with Z_FINISH it repeats until deflate reports the stream's end.
    void Deflate(std::string_view data, int flush)
    {
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        stream_.avail_in = static_cast<uInt>(data.size());
        char buffer[1 << 16];
        do {
            stream_.next_out = reinterpret_cast<Bytef*>(buffer);
            stream_.avail_out = sizeof buffer;
            const int result = deflate(&stream_, flush);
            const std::size_t made = sizeof buffer - stream_.avail_out;
            // Compressed size is counted from the output actually written, so the descriptor and
            // directory agree with the bytes on disk.
            entries_.back().compressed += made;
            Write({buffer, made});
            if (flush == Z_FINISH && result == Z_STREAM_END)
                break;
        } while (stream_.avail_out == 0 || flush == Z_FINISH);
    }

    // For a deflated entry the CRC and sizes are still zero here and the descriptor carries them;
    // for a stored entry they are final.
    void WriteLocalHeader(const Entry& entry)
    {
        std::string header;
        Put32(header, 0x04034b50);
        Put16(header, 20);
        Put16(header, entry.flags);
        Put16(header, entry.method);
        PutStamp(header);
        Put32(header, entry.crc);
        Put32(header, static_cast<std::uint32_t>(entry.compressed));
        Put32(header, static_cast<std::uint32_t>(entry.size));
        Put16(header, static_cast<std::uint32_t>(entry.name.size()));
        Put16(header, 0);
        Write(header + entry.name);
    }

    std::string CentralHeader(const Entry& entry) const;

    std::FILE* file_;
    std::uint64_t offset_ = 0;
    std::vector<Entry> entries_;
    z_stream stream_{};
};

// The ZIP64 extra field lists uncompressed size, compressed size and offset in that order, and
// only those that Clamp32 turns into 0xFFFFFFFF, so each clamped field has its 8-byte value.
std::string ZipWriter::CentralHeader(const Entry& entry) const
{
    std::string extra;
    if (entry.size >= kMax32)
        Put64(extra, entry.size);
    if (entry.compressed >= kMax32)
        Put64(extra, entry.compressed);
    if (entry.offset >= kMax32)
        Put64(extra, entry.offset);
    std::string header;
    Put32(header, 0x02014b50);
    // Version 45 is the one for ZIP64 and is used only when an extra field is present; otherwise
    // 20, for both version made by and version needed.
    Put16(header, extra.empty() ? 20 : 45);
    Put16(header, extra.empty() ? 20 : 45);
    Put16(header, entry.flags);
    Put16(header, entry.method);
    PutStamp(header);
    Put32(header, entry.crc);
    Put32(header, Clamp32(entry.compressed));
    Put32(header, Clamp32(entry.size));
    Put16(header, static_cast<std::uint32_t>(entry.name.size()));
    // The length counts the 4-byte tag and size header plus the values: one value gives 4 + 8 =
    // 12.
    Put16(header, extra.empty() ? 0 : static_cast<std::uint32_t>(extra.size() + 4));
    Put32(header, 0); // comment length, disk number
    // Internal and then external file attributes, both zero.
    Put16(header, 0);
    Put32(header, 0);
    Put32(header, Clamp32(entry.offset));
    header += entry.name;
    if (!extra.empty()) {
        Put16(header, 0x0001);
        Put16(header, static_cast<std::uint32_t>(extra.size()));
        header += extra;
    }
    return header;
}

// Call once, after the last End: writes the central directory from entries_, then the end records,
// then closes the file so that a failed close is thrown.
void ZipWriter::Finish()
{
    const std::uint64_t start = offset_;
    for (const Entry& entry : entries_)
        Write(CentralHeader(entry));
    const std::uint64_t size = offset_ - start;
    std::string tail;
    // A ZIP64 end record and its locator come before the ordinary end record only when the
    // directory's start or size does not fit in 32 bits.
    if (start >= kMax32 || size >= kMax32) {
        const std::uint64_t record = offset_;
        Put32(tail, 0x06064b50);
        // The record's size counts the bytes after this field: 2 + 2 + 8 + 8 + 8 + 8 + 8 = 44.
        Put64(tail, 44);
        Put16(tail, 45);
        Put16(tail, 45);
        Put64(tail, 0); // this disk, the directory's disk
        Put64(tail, entries_.size());
        Put64(tail, entries_.size());
        Put64(tail, size);
        Put64(tail, start);
        // The locator gives the disk holding the ZIP64 end record, its offset, and the total
        // number of disks.
        Put32(tail, 0x07064b50);
        Put32(tail, 0);
        Put64(tail, record);
        Put32(tail, 1);
    }
    Put32(tail, 0x06054b50);
    // Disk numbers, then the entry counts, then directory size and start clamped to 0xFFFFFFFF
    // when the ZIP64 record holds them, then a zero comment length.
    Put32(tail, 0);
    Put16(tail, static_cast<std::uint32_t>(entries_.size()));
    Put16(tail, static_cast<std::uint32_t>(entries_.size()));
    Put32(tail, Clamp32(size));
    Put32(tail, Clamp32(start));
    Put16(tail, 0);
    Write(tail);
    if (std::fclose(file_) != 0)
        throw std::runtime_error("close failed");
    file_ = nullptr;
}

// One CSV line split into cells; quotes doubled inside a quoted cell.
void SplitCsv(std::string_view line, std::vector<std::string>& cells)
{
    // Starting with one empty cell means an empty line gives one empty cell and "a,,b" gives
    // three. A quote inside an unquoted cell switches quoting on rather than being kept.
    cells.clear();
    cells.emplace_back();
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"')
            cells.back().push_back(line[++i]);
        else if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            cells.emplace_back();
        else
            cells.back().push_back(c);
    }
}

bool IsDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A plain decimal a spreadsheet would hold as a number: no leading zero it would drop, no
// more than 15 digits.
bool IsPlainNumber(std::string_view text)
{
    // A missing fraction counts as "0", so "42" passes; "0.5" passes because its whole part is the
    // single digit 0; "007", "-", ".5" and "1.2.3" fail. 999999999999.999 has 15 digits and
    // passes.
    const std::string_view body = !text.empty() && text[0] == '-' ? text.substr(1) : text;
    const std::size_t point = body.find('.');
    const std::string_view whole = body.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? "0" : body.substr(point + 1);
    return IsDigits(whole) && IsDigits(fraction) && (whole.size() == 1 || whole[0] != '0')
        && whole.size() + fraction.size() <= 15;
}

// An SSN or TIN of nine digits, with the dashes of an SSN or none: the number it stands for.
bool SsnNumber(std::string_view text, std::string& number)
{
    // "012-34-5678" has dashes at 3 and 6 and gives the number "12345678", whose leading zero the
    // 000-00-0000 format shows again; "12-3456789" holds nine digits but is ten characters long,
    // so it fails. All zeros gives "0".
    std::string digits;
    for (char c : text) {
        if (c != '-')
            digits.push_back(c);
    }
    const bool shaped = text.size() == 9 || (text.size() == 11 && text[3] == '-' && text[6] == '-');
    if (!shaped || digits.size() != 9 || !IsDigits(digits))
        return false;
    const std::size_t first = digits.find_first_not_of('0');
    number = first == std::string::npos ? "0" : digits.substr(first);
    return true;
}

// Apostrophes are left as they are, which XML allows in element text and in double-quoted
// attributes.
void AppendEscaped(std::string& out, std::string_view text)
{
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out.push_back(c);
        }
    }
}

// Bijective base 26: 0 gives A, 25 gives Z, 26 gives AA (n = 27 yields 'A', then n = 1 yields
// another 'A'), 702 gives AAA.
std::string ColumnName(std::size_t index)
{
    std::string name;
    for (std::size_t n = index + 1; n > 0; n = (n - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    return name;
}

enum class Kind { Empty, Text, Number, Ssn };

// The SSN test comes first, so a nine-digit value in an SSN column becomes Ssn rather than Number;
// number is set only for those two kinds.
Kind KindOf(const std::string& cell, bool ssnColumn, std::string& number)
{
    if (cell.empty())
        return Kind::Empty;
    if (ssnColumn && SsnNumber(cell, number))
        return Kind::Ssn;
    if (IsPlainNumber(cell)) {
        number = cell;
        return Kind::Number;
    }
    return Kind::Text;
}

// Only these two exact labels mark a column; the row writers keep the header row itself out of the
// SSN test.
bool IsSsnHeader(const std::string& label)
{
    return label == "Taxpayer id" || label == "Social security number";
}

// Shared strings: each text's index, remembered for the first 65,536 distinct texts (the
// generated data repeats few texts but many amounts written as text, which are kept once each
// without being remembered, so memory stays flat). New texts go to a scratch file, in order.
class SharedStrings {
public:
    SharedStrings()
        : scratch_(std::tmpfile())
    {
        if (!scratch_)
            throw std::runtime_error("no scratch file");
    }
    ~SharedStrings()
    {
        std::fclose(scratch_);
    }
    SharedStrings(const SharedStrings&) = delete;
    SharedStrings& operator=(const SharedStrings&) = delete;

    // count_ counts every call, unique_ every item written to the scratch file. A remembered text
    // returns its first index; once 65,536 texts are remembered, any new text is written again at
    // each appearance with a new index, so uniqueCount can exceed the distinct texts.
    std::uint64_t Index(const std::string& text)
    {
        ++count_;
        if (const auto found = known_.find(text); found != known_.end())
            return found->second;
        if (known_.size() < 65536)
            known_.emplace(text, unique_);
        std::string item = "<si><t xml:space=\"preserve\">";
        AppendEscaped(item, text);
        item += "</t></si>";
        std::fwrite(item.data(), 1, item.size(), scratch_);
        return unique_++;
    }

    // Run only after the last Index call, since the header's count and uniqueCount depend on them
    // all, and only while no other entry is open; items are copied in index order.
    void WriteTo(ZipWriter& zip)
    {
        zip.Begin("xl/sharedStrings.xml");
        zip.Append("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                   "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\""
            + std::to_string(count_) + "\" uniqueCount=\"" + std::to_string(unique_) + "\">");
        std::rewind(scratch_);
        // Reading back a megabyte at a time keeps memory flat however large the scratch file
        // grows.
        std::vector<char> buffer(1 << 20);
        for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), scratch_)) > 0;)
            zip.Append({buffer.data(), got});
        zip.Append("</sst>");
        zip.End();
    }

private:
    std::FILE* scratch_;
    std::unordered_map<std::string, std::uint64_t> known_;
    std::uint64_t count_ = 0, unique_ = 0;
};

// Reads the CSV row by row and hands each to the format's row writer, flushing the XML to the
// zip entry a megabyte at a time.
template <typename RowWriter>
void StreamRows(std::ifstream& csv, ZipWriter& zip, const std::vector<bool>& ssnColumns, RowWriter writeRow)
{
    std::string line, xml;
    std::vector<std::string> cells;
    // main rewinds before this is called, so the header line is row 1.
    for (std::uint64_t row = 1; std::getline(csv, line); ++row) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        SplitCsv(line, cells);
        writeRow(row, cells, ssnColumns, xml);
        // xml grows to about 1 MiB plus one row before it goes to the deflater.
        if (xml.size() > (1u << 20)) {
            zip.Append(xml);
            xml.clear();
        }
    }
    zip.Append(xml);
}

void WriteXlsxRow(SharedStrings& strings, std::uint64_t row, const std::vector<std::string>& cells,
    const std::vector<bool>& ssnColumns, std::string& xml)
{
    const std::string rowName = std::to_string(row);
    xml += "<row r=\"" + rowName + "\">";
    std::string number;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Row 1, the header, never takes the SSN test, so its labels stay text.
        const Kind kind = KindOf(cells[i], row > 1 && i < ssnColumns.size() && ssnColumns[i], number);
        if (kind == Kind::Empty)
            continue;
        // The reference joins column and row, as in "C12"; empty cells are left out, and the
        // reference keeps later cells in their own columns.
        xml += "<c r=\"" + ColumnName(i) + rowName + "\"";
        // A text cell holds its shared-string index; s="1" points to the second cellXfs entry in
        // styles.xml, the one with format 164, 000-00-0000.
        if (kind == Kind::Text)
            xml += " t=\"s\"><v>" + std::to_string(strings.Index(cells[i])) + "</v></c>";
        else
            xml += (kind == Kind::Ssn ? " s=\"1\"><v>" : "><v>") + number + "</v></c>";
    }
    xml += "</row>";
}

// The fixed parts of the package: content types, the package relationships, a workbook with one
// sheet named Payees, its relationships to sheet, styles and shared strings as rId1 to rId3, and
// the styles with the SSN format.
constexpr const char* kXlsxParts[][2] = {
    {"[Content_Types].xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Types "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default "
        "Extension=\"xml\" "
        "ContentType=\"application/xml\"/><Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/"
        "><Override "
        "PartName=\"/xl/worksheets/sheet1.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/"
        "><Override "
        "PartName=\"/xl/styles.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/><Override "
        "PartName=\"/xl/sharedStrings.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/></"
        "Types>"},
    {"_rels/.rels",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"xl/workbook.xml\"/></Relationships>"},
    {"xl/workbook.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<workbook "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet "
        "name=\"Payees\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
    {"xl/_rels/workbook.xml.rels",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
        "Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
        "Target=\"styles.xml\"/><Relationship Id=\"rId3\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
        "Target=\"sharedStrings.xml\"/></Relationships>"},
    {"xl/styles.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<styleSheet "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><numFmts count=\"1\"><numFmt "
        "numFmtId=\"164\" formatCode=\"000\\-00\\-0000\"/></numFmts><fonts count=\"1\"><font><sz "
        "val=\"11\"/><name val=\"Calibri\"/></font></fonts><fills count=\"1\"><fill><patternFill "
        "patternType=\"none\"/></fill></fills><borders count=\"1\"><border/></borders><cellStyleXfs "
        "count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs><cellXfs "
        "count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/><xf "
        "numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
        "applyNumberFormat=\"1\"/></cellXfs></styleSheet>"},
};

// The sheet is streamed before sharedStrings.xml is written, since the strings are known only once
// every row has been seen, and ZipWriter holds one open entry at a time.
void WriteXlsx(std::ifstream& csv, ZipWriter& zip, const std::vector<bool>& ssnColumns)
{
    for (const auto& part : kXlsxParts)
        zip.Add(part[0], part[1]);
    // Created before the rows so that each text cell can take its index as it is written.
    SharedStrings strings;
    zip.Begin("xl/worksheets/sheet1.xml");
    zip.Append("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet "
               "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>");
    StreamRows(csv, zip, ssnColumns,
        [&strings](std::uint64_t row, const std::vector<std::string>& cells, const std::vector<bool>& ssn,
            std::string& xml) { WriteXlsxRow(strings, row, cells, ssn, xml); });
    zip.Append("</sheetData></worksheet>");
    zip.End();
    strings.WriteTo(zip);
}

// Text in an .ods paragraph: a blank at either end, or after another, is a <text:s/>, since
// XML readers of OpenDocument fold white space.
void AppendOdsText(std::string& out, std::string_view text)
{
    // Trace of "  a  b ": the leading two blanks give <text:s text:c="2"/>, then "a", the inner
    // two give a plain blank plus <text:s/>, then "b", and the trailing one gives <text:s/>.
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != ' ') {
            AppendEscaped(out, text.substr(i, 1));
            ++i;
            continue;
        }
        // find_first_not_of gives npos for a trailing run of blanks, which min turns into the
        // text's end.
        const std::size_t end = std::min(text.find_first_not_of(' ', i), text.size());
        std::size_t blanks = end - i;
        if (i > 0 && end < text.size()) {
            out.push_back(' ');
            --blanks;
        }
        if (blanks > 0)
            out += blanks == 1 ? "<text:s/>" : "<text:s text:c=\"" + std::to_string(blanks) + "\"/>";
        i = end;
    }
}

// Pending empty cells become one cell, repeated when there are more than one, and the count
// resets; a count of zero writes nothing.
void FlushEmpty(std::string& xml, std::size_t& empty)
{
    if (empty == 1)
        xml += "<table:table-cell/>";
    else if (empty > 1)
        xml += "<table:table-cell table:number-columns-repeated=\"" + std::to_string(empty) + "\"/>";
    empty = 0;
}

void WriteOdsRow(std::uint64_t row, const std::vector<std::string>& cells,
    const std::vector<bool>& ssnColumns, std::string& xml)
{
    xml += "<table:table-row>";
    std::string number;
    std::size_t empty = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Kind kind = KindOf(cells[i], row > 1 && i < ssnColumns.size() && ssnColumns[i], number);
        if (kind == Kind::Empty) {
            ++empty;
            continue;
        }
        // Empty cells before a filled one must be written so that it lands in its own column.
        FlushEmpty(xml, empty);
        if (kind == Kind::Text) {
            xml += "<table:table-cell office:value-type=\"string\"><text:p>";
            AppendOdsText(xml, cells[i]);
            xml += "</text:p></table:table-cell>";
        } else {
            // ce1 is the automatic style bound to N1, which shows nine digits with the two dashes
            // embedded.
            xml += kind == Kind::Ssn ? "<table:table-cell table:style-name=\"ce1\" " : "<table:table-cell ";
            // A plain number keeps the CSV's own text; an SSN keeps its digits without leading
            // zeros.
            xml += "office:value-type=\"float\" office:value=\"" + number + "\"/>";
        }
    }
    // Trailing empty cells are left off, as LibreOffice leaves them.
    xml += "</table:table-row>";
}

constexpr const char* kOdsNamespaces = "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                                       "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
                                       "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                                       "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                                       "xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\"";

void WriteOds(std::ifstream& csv, ZipWriter& zip, const std::vector<bool>& ssnColumns)
{
    // mimetype goes first and stored, not deflated, as OpenDocument packages expect; the manifest
    // then lists only the package and content.xml.
    zip.AddStored("mimetype", "application/vnd.oasis.opendocument.spreadsheet");
    zip.Add("META-INF/manifest.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<manifest:manifest "
        "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.2\">"
        "<manifest:file-entry manifest:full-path=\"/\" "
        "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/><manifest:file-entry "
        "manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/></manifest:manifest>");
    zip.Begin("content.xml");
    zip.Append(std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content ")
        + kOdsNamespaces
        + " office:version=\"1.2\"><office:automatic-styles><number:number-style style:name=\"N1\">"
          "<number:number number:decimal-places=\"0\" number:min-integer-digits=\"9\"><number:embedded-text "
          "number:position=\"4\">-</number:embedded-text><number:embedded-text number:position=\"6\">-"
          "</number:embedded-text></number:number></number:number-style><style:style style:name=\"ce1\" "
          "style:family=\"table-cell\" style:data-style-name=\"N1\"/></office:automatic-styles><office:body>"
          "<office:spreadsheet><table:table table:name=\"Payees\">");
    // No shared strings here: text goes inline, so content.xml is the only streamed entry.
    StreamRows(csv, zip, ssnColumns, WriteOdsRow);
    zip.Append("</table:table></office:spreadsheet></office:body></office:document-content>");
    zip.End();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: generate-workbook CSV OUTPUT.xlsx|OUTPUT.ods\n");
        return 2;
    }
    const std::string_view output = argv[2];
    // Any name not ending in exactly ".ods" is written as .xlsx, including a name that is only
    // ".ods".
    const bool ods = output.size() > 4 && output.substr(output.size() - 4) == ".ods";
    std::ifstream csv(argv[1], std::ios::binary);
    std::string header;
    if (!csv || !std::getline(csv, header)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    // With CRLF lines getline leaves a '\r', which would spoil the last label's match.
    if (!header.empty() && header.back() == '\r')
        header.pop_back();
    std::vector<std::string> labels;
    SplitCsv(header, labels);
    std::vector<bool> ssnColumns;
    // Columns past the header's count have no flag, and the row writers treat them as not SSN.
    for (const auto& label : labels)
        ssnColumns.push_back(IsSsnHeader(label));
    // Rewinding makes the header row part of the sheet, as row 1.
    csv.seekg(0);
    try {
        // Inside the try, a failed open, write or close goes to the same message and exit code 1;
        // if something throws before Finish, the destructor closes the partial file.
        ZipWriter zip(argv[2]);
        ods ? WriteOds(csv, zip, ssnColumns) : WriteXlsx(csv, zip, ssnColumns);
        zip.Finish();
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "%s: %s\n", argv[2], fault.what());
        return 1;
    }
    return 0;
}
