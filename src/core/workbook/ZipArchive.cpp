#include "core/workbook/ZipArchive.h"

#include "core/workbook/LittleEndian.h"
#include "core/workbook/WorkbookFault.h"
#include "core/workbook/ZipFile.h"

#include <zlib.h>

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tbdm {
namespace {

// The records of a zip archive as the format lays them out, little-endian throughout.
constexpr std::size_t kEndRecordSize = 22;
constexpr std::size_t kMaxCommentSize = 65535;
constexpr std::size_t kEnd64LocatorSize = 20;
constexpr std::size_t kEnd64RecordSize = 56;
constexpr std::size_t kCentralHeaderSize = 46;
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kEnd64Signature = 0x06064b50;
constexpr std::uint32_t kEnd64LocatorSignature = 0x07064b50;
constexpr std::uint32_t kCompoundFileSignature = 0xe011cfd0;
constexpr std::uint16_t kZip64Extra = 0x0001;
constexpr std::uint32_t kZip64Marker = 0xffffffff;
constexpr std::uint16_t kEncryptedFlag = 0x0001;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;

// The directory is held whole. A workbook's lists tens of parts, a very large one thousands:
// these bounds keep a hostile directory from taking memory and time for nothing.
constexpr std::uint64_t kMaxDirectoryBytes = std::uint64_t{64} << 20;
constexpr std::uint64_t kMaxEntries = 1'000'000;
// Parts are streamed, so memory never grows with inflation; what a bomb takes is time. No
// sheet a person keeps comes near 16 GiB of XML, and inflating that much takes about a minute.
constexpr std::uint64_t kMaxEntrySize = std::uint64_t{16} << 30;
// Deflate cannot exceed about 1032:1 and real workbook XML compresses 5 to 100 times: a large
// part that claims more than 500:1 is a bomb. Parts up to 16 MiB inflate in moments whatever
// they claim, and a tiny part of repeated bytes may well compress that far.
constexpr std::uint64_t kRatioFreeSize = std::uint64_t{16} << 20;
constexpr std::uint64_t kMaxRatio = 500;
// Compressed bytes are read in large blocks: few seeks and reads for a large sheet.
constexpr std::size_t kReadBlock = std::size_t{256} << 10;
// zlib counts in unsigned int: a read gives at most this much.
constexpr std::size_t kMaxReadChunk = std::size_t{1} << 30;

constexpr const char* kTruncatedText = "the file ends early: it was cut off, perhaps while copying";
constexpr const char* kOutsideText = "the zip directory points outside the file";

// length bytes from start end at or before end, without overflow.
bool FitsBefore(std::uint64_t start, std::uint64_t length, std::uint64_t end)
{
    return start <= end && length <= end - start;
}

void ReadExactly(std::FILE* file, std::uint64_t offset, char* out, std::size_t size, const std::string& part)
{
    if (ReadFileAt(file, offset, out, size) == size)
        return;
    throw WorkbookFault(part, std::ferror(file) ? "the file could not be read" : kTruncatedText);
}

[[noreturn]] void Fail(const std::string& what)
{
    throw WorkbookFault("", what);
}

// Where the central directory lies, and where the record after it begins.
struct DirectoryPlace {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::uint64_t entries = 0;
    std::uint64_t end = 0;
};

// Without an end record: a file that begins as an archive was cut off; anything else is not one.
[[noreturn]] void FailWithoutEndRecord(std::FILE* file, std::uint64_t fileSize)
{
    char start[4] = {};
    if (fileSize >= sizeof start)
        ReadExactly(file, 0, start, sizeof start, "");
    if (fileSize >= sizeof start && U32(start) == kLocalSignature)
        Fail(kTruncatedText);
    if (fileSize >= sizeof start && U32(start) == kCompoundFileSignature)
        Fail("the file is not a zip archive but an older compound file: an .xls workbook, or one "
             "saved with a password");
    Fail("the file is not a zip archive");
}

// The last end record in the tail whose comment fits in the file.
std::optional<std::size_t> FindEndRecord(const std::string& tail)
{
    for (std::size_t at = tail.size() - kEndRecordSize + 1; at-- > 0;) {
        const char* record = tail.data() + at;
        if (U32(record) == kEndSignature && at + kEndRecordSize + U16(record + 20) <= tail.size())
            return at;
    }
    return std::nullopt;
}

[[noreturn]] void FailSplit()
{
    Fail("the zip archive is split across several files");
}

[[noreturn]] void FailCount()
{
    Fail("the zip directory's counts of entries disagree");
}

// The ZIP64 end record, found through its locator just before the end record, when there is one.
DirectoryPlace ReadZip64Place(std::FILE* file, std::uint64_t locatorAt, DirectoryPlace place)
{
    char locator[kEnd64LocatorSize];
    ReadExactly(file, locatorAt, locator, sizeof locator, "");
    if (U32(locator) != kEnd64LocatorSignature)
        return place;
    if (U32(locator + 4) != 0 || U32(locator + 16) > 1)
        FailSplit();
    const std::uint64_t recordAt = U64(locator + 8);
    if (!FitsBefore(recordAt, kEnd64RecordSize, locatorAt))
        Fail(kOutsideText);
    char record[kEnd64RecordSize];
    ReadExactly(file, recordAt, record, sizeof record, "");
    if (U32(record) != kEnd64Signature)
        Fail("the zip64 end of the zip directory is damaged");
    if (U32(record + 16) != 0 || U32(record + 20) != 0)
        FailSplit();
    if (U64(record + 24) != U64(record + 32))
        FailCount();
    return {U64(record + 48), U64(record + 40), U64(record + 32), recordAt};
}

DirectoryPlace FindDirectory(std::FILE* file, std::uint64_t fileSize)
{
    if (fileSize == 0)
        Fail("the file is empty");
    if (fileSize < kEndRecordSize)
        FailWithoutEndRecord(file, fileSize);
    const std::size_t tailSize
        = static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, kEndRecordSize + kMaxCommentSize));
    std::string tail(tailSize, '\0');
    const std::uint64_t tailAt = fileSize - tailSize;
    ReadExactly(file, tailAt, tail.data(), tailSize, "");
    const std::optional<std::size_t> at = FindEndRecord(tail);
    if (!at)
        FailWithoutEndRecord(file, fileSize);
    const char* record = tail.data() + *at;
    const std::uint16_t disk = U16(record + 4);
    const std::uint16_t directoryDisk = U16(record + 6);
    if ((disk != 0 && disk != 0xffff) || (directoryDisk != 0 && directoryDisk != 0xffff))
        FailSplit();
    if (U16(record + 8) != U16(record + 10))
        FailCount();
    const std::uint64_t endAt = tailAt + *at;
    const DirectoryPlace place{U32(record + 16), U32(record + 12), U16(record + 10), endAt};
    if (endAt < kEnd64LocatorSize)
        return place;
    return ReadZip64Place(file, endAt - kEnd64LocatorSize, place);
}

void CheckDirectoryBounds(const DirectoryPlace& place)
{
    if (!FitsBefore(place.offset, place.size, place.end))
        Fail(kOutsideText);
    if (place.size > kMaxDirectoryBytes)
        Fail("the zip directory is too large: " + std::to_string(place.size)
            + " bytes, where a workbook's needs far less than 64 MiB");
    if (place.entries > kMaxEntries)
        Fail("the zip directory lists too many entries: " + std::to_string(place.entries)
            + ", where a workbook has far fewer than 1000000");
}

// The extra field's ZIP64 sizes and offset stand in for the fields that hold the marker, in
// their order.
void ApplyZip64(std::string_view extra, ZipEntry& entry)
{
    const bool size = entry.size == kZip64Marker;
    const bool compressed = entry.compressedSize == kZip64Marker;
    const bool offset = entry.localHeaderOffset == kZip64Marker;
    if (!size && !compressed && !offset)
        return;
    std::string_view field;
    for (std::size_t at = 0; at + 4 <= extra.size();) {
        const std::size_t length = U16(extra.data() + at + 2);
        if (length > extra.size() - at - 4)
            break;
        if (U16(extra.data() + at) == kZip64Extra) {
            field = extra.substr(at + 4, length);
            break;
        }
        at += 4 + length;
    }
    auto take = [&field](std::uint64_t& value, bool wanted) {
        if (!wanted)
            return;
        if (field.size() < 8)
            Fail("the zip64 sizes of an entry are missing");
        value = U64(field.data());
        field.remove_prefix(8);
    };
    take(entry.size, size);
    take(entry.compressedSize, compressed);
    take(entry.localHeaderOffset, offset);
}

// Reads the central header at at into entry; the offset of the next.
std::size_t ParseCentralEntry(const std::string& directory, std::size_t at, ZipEntry& entry)
{
    if (directory.size() - at < kCentralHeaderSize)
        FailCount();
    const char* header = directory.data() + at;
    if (U32(header) != kCentralSignature)
        Fail("the zip directory is damaged");
    const std::size_t nameLength = U16(header + 28);
    const std::size_t extraLength = U16(header + 30);
    const std::size_t length = kCentralHeaderSize + nameLength + extraLength + U16(header + 32);
    if (directory.size() - at < length)
        Fail("an entry of the zip directory runs past its end");
    entry.flags = U16(header + 8);
    entry.method = U16(header + 10);
    entry.crc32 = U32(header + 16);
    entry.compressedSize = U32(header + 20);
    entry.size = U32(header + 24);
    entry.localHeaderOffset = U32(header + 42);
    entry.name.assign(header + kCentralHeaderSize, nameLength);
    ApplyZip64(std::string_view(header + kCentralHeaderSize + nameLength, extraLength), entry);
    return at + length;
}

std::vector<ZipEntry> ParseDirectory(const std::string& directory, std::uint64_t count)
{
    std::vector<ZipEntry> entries;
    entries.reserve(
        static_cast<std::size_t>(std::min<std::uint64_t>(count, directory.size() / kCentralHeaderSize)));
    std::size_t at = 0;
    for (std::uint64_t i = 0; i < count; ++i)
        at = ParseCentralEntry(directory, at, entries.emplace_back());
    if (at != directory.size())
        FailCount();
    return entries;
}

// Every entry's local header and data lie before the directory, and no two share bytes: real
// archives never overlap, while a bomb may point many entries at one small stream.
void CheckEntryPlaces(const std::vector<ZipEntry>& entries, std::uint64_t directoryAt, std::uint64_t fileSize)
{
    std::vector<std::pair<std::uint64_t, std::uint64_t>> spans;
    spans.reserve(entries.size());
    for (const ZipEntry& entry : entries) {
        const std::uint64_t length = kLocalHeaderSize + entry.name.size();
        if (!FitsBefore(entry.localHeaderOffset, length, fileSize)
            || !FitsBefore(entry.localHeaderOffset + length, entry.compressedSize, fileSize))
            Fail(kOutsideText);
        const std::uint64_t end = entry.localHeaderOffset + length + entry.compressedSize;
        if (end > directoryAt)
            Fail("a part of the zip archive runs into its directory");
        spans.emplace_back(entry.localHeaderOffset, end);
    }
    std::sort(spans.begin(), spans.end());
    for (std::size_t i = 1; i < spans.size(); ++i)
        if (spans[i].first < spans[i - 1].second)
            Fail("two parts of the zip archive overlap: a zip bomb, or a damaged file");
}

// Two entries of one name would let one reader see a part another never does.
void CheckNamesDiffer(const std::vector<ZipEntry>& entries)
{
    std::vector<std::string_view> names;
    names.reserve(entries.size());
    for (const ZipEntry& entry : entries)
        names.emplace_back(entry.name);
    std::sort(names.begin(), names.end());
    if (std::adjacent_find(names.begin(), names.end()) != names.end())
        Fail("the zip directory names a part twice: the file is damaged");
}

std::string InflateText(std::uint64_t size, std::uint64_t from)
{
    return "the part would inflate to " + std::to_string(size) + " bytes from " + std::to_string(from)
        + ": a zip bomb, or a damaged file";
}

// What both kinds of part share: the compressed bytes taken in order, and the checks of the
// declared size and CRC-32 of what they give.
class EntryReader : public ByteSource {
public:
    EntryReader(std::FILE* file, const ZipEntry& entry, std::uint64_t dataAt)
        : m_entry(entry)
        , m_file(file)
        , m_next(dataAt)
        , m_left(entry.compressedSize)
    {
    }

protected:
    std::size_t Fetch(char* out, std::size_t size)
    {
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(size, m_left));
        ReadExactly(m_file, m_next, out, count, m_entry.name);
        m_next += count;
        m_left -= count;
        return count;
    }

    void Produced(const char* out, std::size_t count)
    {
        m_crc = crc32(m_crc, reinterpret_cast<const Bytef*>(out), static_cast<uInt>(count));
        m_produced += count;
        if (m_produced > m_entry.size)
            throw WorkbookFault(m_entry.name,
                "the part inflates to more than the " + std::to_string(m_entry.size)
                    + " bytes it declares: a zip bomb, or a damaged file");
    }

    void CheckEnd() const
    {
        if (m_produced != m_entry.size)
            throw WorkbookFault(m_entry.name,
                "the part inflates to " + std::to_string(m_produced) + " bytes, not the "
                    + std::to_string(m_entry.size) + " it declares: the file is damaged");
        if (m_crc != m_entry.crc32)
            throw WorkbookFault(
                m_entry.name, "the part's bytes do not match their CRC-32: the file is damaged");
    }

    std::uint64_t Left() const
    {
        return m_left;
    }

    std::uint64_t Given() const
    {
        return m_produced;
    }

    const ZipEntry m_entry;

private:
    std::FILE* m_file;
    std::uint64_t m_next;
    std::uint64_t m_left;
    std::uint64_t m_produced = 0;
    uLong m_crc = crc32(0, nullptr, 0);
};

class StoredReader final : public EntryReader {
public:
    using EntryReader::EntryReader;

    std::size_t Read(char* out, std::size_t capacity) override
    {
        if (m_ended)
            return 0;
        const std::size_t count = Fetch(out, std::min(capacity, kMaxReadChunk));
        Produced(out, count);
        if (Left() == 0) {
            m_ended = true;
            CheckEnd();
        }
        return count;
    }

    std::uint64_t FileBytesRead() const override
    {
        return m_entry.compressedSize - Left();
    }

private:
    bool m_ended = false;
};

class InflateReader final : public EntryReader {
public:
    InflateReader(std::FILE* file, const ZipEntry& entry, std::uint64_t dataAt)
        : EntryReader(file, entry, dataAt)
        , m_input(static_cast<std::size_t>(std::clamp<std::uint64_t>(entry.compressedSize, 1, kReadBlock)))
    {
        // Raw deflate: a zip entry has no zlib header or trailer.
        if (inflateInit2(&m_stream, -MAX_WBITS) != Z_OK)
            throw std::bad_alloc();
    }
    ~InflateReader() override
    {
        inflateEnd(&m_stream);
    }
    InflateReader(const InflateReader&) = delete;
    InflateReader& operator=(const InflateReader&) = delete;

    std::size_t Read(char* out, std::size_t capacity) override
    {
        if (capacity == 0)
            return 0;
        // At most one byte past the declared size: a part that inflates further is refused at
        // that byte, before anything more is inflated.
        const std::uint64_t room = m_entry.size - Given() + 1;
        const auto chunk = static_cast<std::size_t>(std::min<std::uint64_t>({capacity, room, kMaxReadChunk}));
        std::size_t count = 0;
        while (count == 0 && !m_ended)
            count = InflateSome(out, chunk);
        return count;
    }

    std::uint64_t FileBytesRead() const override
    {
        return m_entry.compressedSize - Left() - m_stream.avail_in;
    }

private:
    std::size_t InflateSome(char* out, std::size_t chunk)
    {
        if (m_stream.avail_in == 0 && Left() > 0) {
            m_stream.avail_in = static_cast<uInt>(Fetch(m_input.data(), m_input.size()));
            m_stream.next_in = reinterpret_cast<Bytef*>(m_input.data());
        }
        m_stream.next_out = reinterpret_cast<Bytef*>(out);
        m_stream.avail_out = static_cast<uInt>(chunk);
        const int result = inflate(&m_stream, Z_NO_FLUSH);
        const std::size_t count = chunk - m_stream.avail_out;
        Produced(out, count);
        if (result == Z_STREAM_END) {
            m_ended = true;
            CheckEnd();
        } else if (result == Z_MEM_ERROR) {
            throw std::bad_alloc();
        } else if (result != Z_OK && result != Z_BUF_ERROR) {
            throw WorkbookFault(m_entry.name, "the part's compressed data is damaged");
        } else if (count == 0 && m_stream.avail_in == 0 && Left() == 0) {
            throw WorkbookFault(m_entry.name, "the part's compressed data ends early: the file is damaged");
        }
        return count;
    }

    std::vector<char> m_input;
    z_stream m_stream{};
    bool m_ended = false;
};

// The entry of that name if it may be read: present, not encrypted, of a method this reads,
// and within the limits that keep a bomb from taking the afternoon.
const ZipEntry& EntryToRead(const ZipArchive& archive, std::string_view name)
{
    const ZipEntry* entry = archive.Find(name);
    if (!entry)
        throw WorkbookFault(std::string(name), "the workbook has no such part");
    if ((entry->flags & kEncryptedFlag) != 0)
        throw WorkbookFault(entry->name, "the part is encrypted: the workbook was saved with a password");
    if (entry->method != kStored && entry->method != kDeflated)
        throw WorkbookFault(entry->name,
            "the part is compressed by method " + std::to_string(entry->method)
                + ", where a workbook's parts are stored or deflated");
    const bool tooLarge = entry->size > kMaxEntrySize;
    const bool tooDense = entry->size > kRatioFreeSize && entry->size / kMaxRatio > entry->compressedSize;
    if (tooLarge || tooDense)
        throw WorkbookFault(entry->name, InflateText(entry->size, entry->compressedSize));
    if (entry->method == kStored && entry->size != entry->compressedSize)
        throw WorkbookFault(entry->name,
            "the stored part's sizes disagree: " + std::to_string(entry->compressedSize)
                + " bytes declared as " + std::to_string(entry->size));
    return *entry;
}

} // namespace

ZipArchive::ZipArchive(std::FILE* file, std::uint64_t fileSize)
    : m_file(file)
    , m_fileSize(fileSize)
{
    const DirectoryPlace place = FindDirectory(m_file, m_fileSize);
    CheckDirectoryBounds(place);
    std::string directory(static_cast<std::size_t>(place.size), '\0');
    ReadExactly(m_file, place.offset, directory.data(), directory.size(), "");
    m_entries = ParseDirectory(directory, place.entries);
    CheckEntryPlaces(m_entries, place.offset, m_fileSize);
    CheckNamesDiffer(m_entries);
    m_directoryOffset = place.offset;
}

ZipArchive::~ZipArchive() = default;

const ZipEntry* ZipArchive::Find(std::string_view name) const
{
    const auto found = std::find_if(
        m_entries.begin(), m_entries.end(), [name](const ZipEntry& entry) { return entry.name == name; });
    return found == m_entries.end() ? nullptr : &*found;
}

// The local header's own name and extra lengths place the data; its sizes may be zero (a data
// descriptor follows the data), so they come from the directory.
std::unique_ptr<ByteSource> ZipArchive::Open(std::string_view name) const
{
    const ZipEntry& entry = EntryToRead(*this, name);
    char header[kLocalHeaderSize];
    ReadExactly(m_file, entry.localHeaderOffset, header, sizeof header, entry.name);
    if (U32(header) != kLocalSignature)
        throw WorkbookFault(entry.name, "the part's local header is damaged");
    const std::uint64_t dataAt
        = entry.localHeaderOffset + kLocalHeaderSize + U16(header + 26) + U16(header + 28);
    if (!FitsBefore(dataAt, entry.compressedSize, m_directoryOffset))
        throw WorkbookFault(entry.name, "the part runs into the zip directory");
    if (entry.method == kStored)
        return std::make_unique<StoredReader>(m_file, entry, dataAt);
    return std::make_unique<InflateReader>(m_file, entry, dataAt);
}

std::string ZipArchive::ReadAll(std::string_view name, std::uint64_t limit) const
{
    const ZipEntry* entry = Find(name);
    if (entry && entry->size > limit)
        throw WorkbookFault(entry->name,
            "the part would inflate to " + std::to_string(entry->size) + " bytes, more than the "
                + std::to_string(limit) + " a part of its kind may hold");
    const std::unique_ptr<ByteSource> source = Open(name);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(entry->size, kRatioFreeSize)));
    std::string block(kReadBlock, '\0');
    while (const std::size_t count = source->Read(block.data(), block.size())) {
        if (count > limit - bytes.size())
            throw WorkbookFault(entry->name,
                "the part inflates to more than the " + std::to_string(limit)
                    + " bytes a part of its kind may hold");
        bytes.append(block.data(), count);
    }
    return bytes;
}

} // namespace tbdm
