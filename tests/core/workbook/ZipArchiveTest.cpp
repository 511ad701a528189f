/*
 * Builds zip archives byte by byte, classic or ZIP64, with stored or deflated parts, with or
 * without data descriptors. BuiltZip keeps the offset of every record, so each case can patch one
 * field. ZipOnDisk writes the bytes to a temporary file and opens them the way a workbook is
 * opened. Tests read each part through Open at several read sizes and through ReadAll. Damage to
 * the archive as a whole must fault at construction with an empty part name, while damage to one
 * part must fault only when that part is read, naming it. Real fixture workbooks are read end to
 * end as well.
 */
#include "core/workbook/ZipArchive.h"

#include "core/extract/ExtractFile.h"
#include "core/io/Utf8Path.h"
#include "core/workbook/WorkbookFault.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tbdm {
namespace {

// A part as the test writes it into an archive.
struct TestPart {
    std::string name;
    std::string content;
    // Selects compression method 8 (deflate) or 0 (stored) in both headers.
    bool deflate = true;
    bool descriptor = false; // sizes and CRC after the data, zero in the local header
};

// An archive's bytes and where its records lie, so that a test can damage one field.
struct BuiltZip {
    std::string bytes;
    // Offsets of each local header, in part order; central holds the same for the central headers,
    // and directory is the offset of the first of these.
    std::vector<std::size_t> local;
    std::vector<std::size_t> central;
    std::size_t directory = 0;
    std::size_t end = 0; // the classic end record
    std::size_t locator = 0; // ZIP64 only
};

// Little-endian, as zip writes its numbers; bytes past the value's eight are zero.
void Put(std::string& bytes, std::uint64_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes.push_back(i < 8 ? static_cast<char>((value >> (8 * i)) & 0xff) : '\0');
}

// Overwrites in place with Put's layout; at + count must stay within bytes, since operator[] does
// no bounds check.
void Patch(std::string& bytes, std::size_t at, std::uint64_t value, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        bytes[at + i] = i < 8 ? static_cast<char>((value >> (8 * i)) & 0xff) : '\0';
}

std::uint64_t Get(const std::string& bytes, std::size_t at, std::size_t count)
{
    // Builds the value from the highest byte down, so bytes 34 12 at at give 0x1234.
    std::uint64_t value = 0;
    for (std::size_t i = count; i-- > 0;)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::string RawDeflate(const std::string& data)
{
    z_stream stream{};
    // Negative window bits give raw deflate with no zlib header or trailer, which is what a zip
    // entry holds.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound sizes the output so that a single Z_FINISH call completes the stream; total_out
    // then trims it.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

struct Encoded {
    std::string data;
    std::uint32_t crc = 0;
};

Encoded Encode(const TestPart& part)
{
    // The CRC is taken over the uncompressed content, whichever way the data is stored.
    const auto crc = crc32(
        0, reinterpret_cast<const Bytef*>(part.content.data()), static_cast<uInt>(part.content.size()));
    return {part.deflate ? RawDeflate(part.content) : part.content, static_cast<std::uint32_t>(crc)};
}

// The ZIP64 extra field: the sizes, and in the directory the local header's offset.
void PutZip64Extra(std::string& out, const std::vector<std::uint64_t>& values)
{
    Put(out, 1, 2);
    Put(out, 8 * values.size(), 2);
    for (const std::uint64_t value : values)
        Put(out, value, 8);
}

// A local header, the data and any descriptor; ZIP64 sizes go in the local extra field.
void WriteLocal(BuiltZip& zip, const TestPart& part, const Encoded& encoded, bool zip64)
{
    std::string& out = zip.bytes;
    zip.local.push_back(out.size());
    // All-ones in a 32-bit size field tells the reader to take the sizes from the ZIP64 extra
    // field.
    const std::uint64_t marker = zip64 ? 0xffffffff : 0;
    // Local header layout: flags at +6, method at +8, CRC at +14, sizes at +18 and +22, name
    // length at +26, name at +30.
    Put(out, 0x04034b50, 4);
    Put(out, zip64 ? 45 : 20, 2);
    // Flag bit 3 (value 8) announces a data descriptor after the data.
    Put(out, part.descriptor ? 8 : 0, 2);
    Put(out, part.deflate ? 8 : 0, 2);
    Put(out, 0, 4); // time and date
    // With a descriptor, CRC and both sizes are zero here and given only after the data.
    Put(out, part.descriptor ? 0 : encoded.crc, 4);
    Put(out, part.descriptor ? 0 : (zip64 ? marker : encoded.data.size()), 4);
    Put(out, part.descriptor ? 0 : (zip64 ? marker : part.content.size()), 4);
    Put(out, part.name.size(), 2);
    Put(out, zip64 ? 20 : 0, 2);
    out += part.name;
    if (zip64)
        PutZip64Extra(out, {part.content.size(), encoded.data.size()});
    out += encoded.data;
    if (part.descriptor) {
        Put(out, 0x08074b50, 4);
        Put(out, encoded.crc, 4);
        // The descriptor's sizes are 8 bytes each under ZIP64, 4 otherwise.
        Put(out, encoded.data.size(), zip64 ? 8 : 4);
        Put(out, part.content.size(), zip64 ? 8 : 4);
    }
}

// A central header; ZIP64 puts every size and the offset in the extra field.
void WriteCentral(
    BuiltZip& zip, const TestPart& part, const Encoded& encoded, std::size_t localAt, bool zip64)
{
    std::string& out = zip.bytes;
    zip.central.push_back(out.size());
    // Central header layout: flags at +8, method at +10, CRC at +16, compressed size at +20,
    // uncompressed at +24, name length at +28, local header offset at +42, name at +46.
    Put(out, 0x02014b50, 4);
    Put(out, zip64 ? 45 : 20, 2);
    Put(out, zip64 ? 45 : 20, 2);
    Put(out, part.descriptor ? 8 : 0, 2);
    Put(out, part.deflate ? 8 : 0, 2);
    Put(out, 0, 4);
    Put(out, encoded.crc, 4);
    Put(out, zip64 ? 0xffffffff : encoded.data.size(), 4);
    Put(out, zip64 ? 0xffffffff : part.content.size(), 4);
    Put(out, part.name.size(), 2);
    Put(out, zip64 ? 28 : 0, 2);
    // Count 10 writes ten zero bytes.
    Put(out, 0, 2 + 2 + 2 + 4); // comment length, disk, attributes
    Put(out, zip64 ? 0xffffffff : localAt, 4);
    out += part.name;
    if (zip64)
        PutZip64Extra(out, {part.content.size(), encoded.data.size(), localAt});
}

void WriteZip64End(BuiltZip& zip, std::size_t count)
{
    std::string& out = zip.bytes;
    const std::size_t recordAt = out.size();
    Put(out, 0x06064b50, 4);
    // 44 is the record's size without its first 12 bytes: 56 - 12.
    Put(out, 44, 8);
    Put(out, 45, 2);
    Put(out, 45, 2);
    Put(out, 0, 8); // disks
    Put(out, count, 8);
    Put(out, count, 8);
    // The record directly follows the directory, so the distance between them is the directory's
    // size.
    Put(out, recordAt - zip.directory, 8);
    Put(out, zip.directory, 8);
    // The locator directly follows the record, so locator - 8 is the record's directory offset
    // field, and locator + 8 is the locator's pointer to the record.
    zip.locator = out.size();
    Put(out, 0x07064b50, 4);
    Put(out, 0, 4);
    Put(out, recordAt, 8);
    Put(out, 1, 4);
}

BuiltZip BuildZip(const std::vector<TestPart>& parts, bool zip64 = false)
{
    BuiltZip zip;
    std::vector<Encoded> encoded;
    for (const TestPart& part : parts) {
        encoded.push_back(Encode(part));
        WriteLocal(zip, part, encoded.back(), zip64);
    }
    zip.directory = zip.bytes.size();
    for (std::size_t i = 0; i < parts.size(); ++i)
        WriteCentral(zip, parts[i], encoded[i], zip.local[i], zip64);
    const std::size_t directorySize = zip.bytes.size() - zip.directory;
    if (zip64)
        WriteZip64End(zip, parts.size());
    // End record layout: disk numbers at +4 and +6, entry counts at +8 and +10, directory size at
    // +12, directory offset at +16.
    zip.end = zip.bytes.size();
    Put(zip.bytes, 0x06054b50, 4);
    Put(zip.bytes, 0, 4);
    // Under ZIP64 the classic counts, size and offset are all-ones, so the reader must go through
    // the locator.
    Put(zip.bytes, zip64 ? 0xffff : parts.size(), 2);
    Put(zip.bytes, zip64 ? 0xffff : parts.size(), 2);
    Put(zip.bytes, zip64 ? 0xffffffff : directorySize, 4);
    Put(zip.bytes, zip64 ? 0xffffffff : zip.directory, 4);
    Put(zip.bytes, 0, 2);
    return zip;
}

// Bytes that do not compress: a deflated part of them spans several of the reader's blocks.
std::string Noise(std::size_t size)
{
    // A fixed seed gives the same 700 KiB in every run, so faults depend only on the damage
    // applied.
    std::mt19937 random(25);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xff);
    return bytes;
}

std::vector<TestPart> SampleParts()
{
    std::string sheet = "<sheetData>";
    for (int row = 1; row <= 2000; ++row)
        sheet += "<row r=\"" + std::to_string(row) + "\"><c><v>" + std::to_string(row * 7) + "</v></c></row>";
    // Order matters: PartCase.part and the patches index these parts as 0 mimetype (stored), 1
    // workbook, 2 sheet with descriptor, 3 noise, 4 empty stored, 5 empty deflated with
    // descriptor.
    return {
        {"mimetype", "application/vnd.oasis.opendocument.spreadsheet", false, false},
        {"xl/workbook.xml", "<workbook><sheets><sheet name=\"W-2\"/></sheets></workbook>", true, false},
        {"xl/worksheets/sheet1.xml", sheet + "</sheetData>", true, true},
        {"xl/media/noise.bin", Noise(700 * 1024), true, false},
        {"empty-stored", "", false, false},
        {"empty-deflated", "", true, true},
    };
}

// An archive's bytes in a file of their own, open as the import opens a workbook.
class ZipOnDisk {
public:
    explicit ZipOnDisk(const std::string& bytes)
    {
        test::WriteFileBytes(m_dir.File("book.zip"), bytes);
        m_file.emplace(m_dir.File("book.zip"));
    }

    // Each call builds a new ZipArchive over the same handle, so a test can open the file several
    // times.
    ZipArchive Open() const
    {
        return ZipArchive(m_file->Handle(), m_file->Size());
    }

private:
    // Declared before m_file, so the directory is constructed before the file is written and
    // destroyed after m_file.
    test::TempDir m_dir;
    std::optional<ExtractFile> m_file;
};

std::string ReadThrough(ByteSource& source, std::size_t step)
{
    std::string out;
    std::vector<char> block(step);
    // Read returning 0 ends the part; each call asks for at most step bytes.
    while (const std::size_t count = source.Read(block.data(), block.size()))
        out.append(block.data(), count);
    return out;
}

WorkbookFault FaultOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const WorkbookFault& fault) {
        return fault;
    }
    // Records the failure and returns a placeholder fault, so callers can still inspect a result.
    ADD_FAILURE() << "no fault";
    return WorkbookFault("(none)", "(none)");
}

TEST(ZipArchive, ReadsStoredDeflatedAndDescribedPartsClassicAndZip64)
{
    const std::vector<TestPart> parts = SampleParts();
    for (const bool zip64 : {false, true}) {
        SCOPED_TRACE(zip64 ? "ZIP64" : "classic");
        const ZipOnDisk disk(BuildZip(parts, zip64).bytes);
        const ZipArchive zip = disk.Open();
        ASSERT_EQ(zip.Entries().size(), parts.size());
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const ZipEntry& entry = zip.Entries()[i];
            EXPECT_EQ(entry.name, parts[i].name);
            EXPECT_EQ(entry.size, parts[i].content.size());
            // Find returns a pointer into Entries, not a copy.
            EXPECT_EQ(zip.Find(parts[i].name), &entry);
            // Reads of one byte, of an odd size and of more than a block give the same bytes.
            for (const std::size_t step : {std::size_t{1}, std::size_t{4093}, std::size_t{1} << 20}) {
                const std::unique_ptr<ByteSource> source = zip.Open(parts[i].name);
                EXPECT_EQ(ReadThrough(*source, step), parts[i].content) << parts[i].name << " by " << step;
                // After a full read, the source must have consumed exactly the entry's compressed
                // bytes from the file.
                EXPECT_EQ(source->FileBytesRead(), entry.compressedSize);
                // A read after the end gives 0 again rather than failing.
                EXPECT_EQ(source->Read(nullptr, 0), 0u);
            }
            EXPECT_EQ(zip.ReadAll(parts[i].name, parts[i].content.size()), parts[i].content);
        }
    }
}

TEST(ZipArchive, NamesAMissingPart)
{
    const ZipOnDisk disk(BuildZip(SampleParts()).bytes);
    const ZipArchive zip = disk.Open();
    EXPECT_EQ(zip.Find("xl/styles.xml"), nullptr);
    // Names are matched case-sensitively.
    EXPECT_EQ(zip.Find("XL/WORKBOOK.XML"), nullptr);
    const WorkbookFault fault = FaultOf([&] { zip.Open("xl/styles.xml"); });
    EXPECT_EQ(fault.Part(), "xl/styles.xml");
    EXPECT_NE(std::string(fault.what()).find("no such part"), std::string::npos);
}

struct ArchiveCase {
    const char* label;
    bool zip64;
    std::function<void(BuiltZip&)> damage;
    const char* phrase;
};

void Cut(BuiltZip& zip, std::size_t size)
{
    zip.bytes.resize(size);
}

const char* const kTruncated = "the file ends early: it was cut off, perhaps while copying";

// Archives whose directory does not hold together: refused as a whole, naming no part.
TEST(ZipArchive, RefusesAnArchiveThatDoesNotHoldTogether)
{
    const std::vector<ArchiveCase> cases = {
        {"plain text", false, [](BuiltZip& z) { z.bytes = "name,tin\nAda,123456789\n"; },
            "not a zip archive"},
        {"empty", false, [](BuiltZip& z) { Cut(z, 0); }, "the file is empty"},
        {"cut inside a local header", false, [](BuiltZip& z) { Cut(z, 10); }, kTruncated},
        {"cut inside the data", false, [](BuiltZip& z) { Cut(z, z.local[3] + 5000); }, kTruncated},
        {"cut inside the directory", false, [](BuiltZip& z) { Cut(z, z.central[2] + 7); }, kTruncated},
        {"cut inside the end record", false, [](BuiltZip& z) { Cut(z, z.bytes.size() - 1); }, kTruncated},
        {"cut before the end record", false, [](BuiltZip& z) { Cut(z, z.end); }, kTruncated},
        {"directory past the file", false, [](BuiltZip& z) { Patch(z.bytes, z.end + 16, z.bytes.size(), 4); },
            "the zip directory points outside the file"},
        {"directory longer than the file", false,
            [](BuiltZip& z) { Patch(z.bytes, z.end + 12, Get(z.bytes, z.end + 12, 4) + 1, 4); },
            "the zip directory points outside the file"},
        {"local header past the file", false,
            [](BuiltZip& z) { Patch(z.bytes, z.central[1] + 42, 0x7fffff00, 4); },
            "the zip directory points outside the file"},
        {"part into the directory", false,
            [](BuiltZip& z) {
                // central[5] + 20 is the last part's compressed size; 40 more bytes would carry
                // its data past its descriptor into the central directory.
                Patch(z.bytes, z.central[5] + 20, Get(z.bytes, z.central[5] + 20, 4) + 40, 4);
            },
            "runs into its directory"},
        {"two parts on one stream", false,
            [](BuiltZip& z) { Patch(z.bytes, z.central[2] + 42, z.local[1], 4); }, "overlap: a zip bomb"},
        {"a name twice", false,
            [](BuiltZip& z) {
                z = BuildZip({{"xl/styles.xml", "<a/>"}, {"xl/styles.xml", "<b/>"}});
            },
            "names a part twice"},
        {"more entries declared", false,
            [](BuiltZip& z) {
                // Both counts say 7 against 6 central headers; the next case makes them disagree
                // with each other (5 against 6).
                Patch(z.bytes, z.end + 8, 7, 2);
                Patch(z.bytes, z.end + 10, 7, 2);
            },
            "counts of entries disagree"},
        {"counts differ", false, [](BuiltZip& z) { Patch(z.bytes, z.end + 8, 5, 2); },
            "counts of entries disagree"},
        {"name past the directory", false, [](BuiltZip& z) { Patch(z.bytes, z.central[5] + 28, 900, 2); },
            "runs past its end"},
        {"split archive", false, [](BuiltZip& z) { Patch(z.bytes, z.end + 4, 1, 2); },
            "split across several files"},
        {"ZIP64 record past the file", true,
            [](BuiltZip& z) { Patch(z.bytes, z.locator + 8, z.bytes.size(), 8); },
            "the zip directory points outside the file"},
        {"ZIP64 sizes left out", true, [](BuiltZip& z) { Patch(z.bytes, z.central[0] + 46 + 8, 0x5455, 2); },
            "zip64 sizes of an entry are missing"},
        {"ZIP64 directory past the file", true,
            [](BuiltZip& z) { Patch(z.bytes, z.locator - 8, 1ull << 40, 8); },
            "the zip directory points outside the file"},
    };
    for (const ArchiveCase& c : cases) {
        SCOPED_TRACE(c.label);
        BuiltZip zip = BuildZip(SampleParts(), c.zip64);
        c.damage(zip);
        const ZipOnDisk disk(zip.bytes);
        const WorkbookFault fault = FaultOf([&] { disk.Open(); });
        // Archive-level faults name no part.
        EXPECT_EQ(fault.Part(), "");
        EXPECT_NE(std::string(fault.what()).find(c.phrase), std::string::npos) << fault.what();
    }
}

struct PartCase {
    const char* label;
    std::size_t part; // into SampleParts
    bool zip64;
    std::function<void(BuiltZip&)> damage;
    const char* phrase;
};

void PatchCentral(BuiltZip& zip, std::size_t part, std::size_t field, std::uint64_t value, std::size_t count)
{
    Patch(zip.bytes, zip.central[part] + field, value, count);
}

// Parts that cannot be read: the archive opens, and the part is refused by name.
TEST(ZipArchive, RefusesAPartThatCannotBeReadNamingIt)
{
    // 17 << 20 = 17825792, which the phrase below quotes.
    const std::uint64_t bombSize = 17 << 20;
    const std::vector<PartCase> cases = {
        {"encrypted", 1, false, [](BuiltZip& z) { PatchCentral(z, 1, 8, 1, 2); },
            "the part is encrypted: the workbook was saved with a password"},
        {"bzip2", 1, false, [](BuiltZip& z) { PatchCentral(z, 1, 10, 12, 2); }, "compressed by method 12"},
        {"ratio past 500:1", 2, false, [&](BuiltZip& z) { PatchCentral(z, 2, 24, bombSize, 4); },
            "would inflate to 17825792 bytes from"},
        {"ZIP64 size past 16 GiB", 3, true,
            [](BuiltZip& z) { PatchCentral(z, 3, 46 + 18 + 4, 17ull << 30, 8); },
            "would inflate to 18253611008 bytes from"},
        {"CRC-32", 2, false,
            [](BuiltZip& z) { PatchCentral(z, 2, 16, Get(z.bytes, z.central[2] + 16, 4) ^ 1, 4); },
            "do not match their CRC-32"},
        {"shorter than declared", 1, false,
            [](BuiltZip& z) { PatchCentral(z, 1, 24, Get(z.bytes, z.central[1] + 24, 4) + 3, 4); },
            "bytes, not the"},
        {"damaged deflate stream", 1, false, [](BuiltZip& z) { z.bytes[z.local[1] + 30 + 15] = '\xff'; },
            "compressed data is damaged"},
        {"deflate stream cut short", 3, false,
            [](BuiltZip& z) { PatchCentral(z, 3, 20, Get(z.bytes, z.central[3] + 20, 4) / 2, 4); },
            "compressed data ends early"},
        {"local header", 2, false, [](BuiltZip& z) { z.bytes[z.local[2]] = 'X'; }, "local header is damaged"},
        {"local name longer than its room", 5, false,
            [](BuiltZip& z) { Patch(z.bytes, z.local[5] + 26, 60000, 2); }, "runs into the zip directory"},
        {"stored sizes disagree", 0, false, [](BuiltZip& z) { PatchCentral(z, 0, 24, 5, 4); },
            "stored part's sizes disagree"},
    };
    const std::vector<TestPart> parts = SampleParts();
    for (const PartCase& c : cases) {
        SCOPED_TRACE(c.label);
        BuiltZip zip = BuildZip(parts, c.zip64);
        c.damage(zip);
        const ZipOnDisk disk(zip.bytes);
        // Each of these cases must open; the fault comes only while reading the part.
        const ZipArchive archive = disk.Open();
        const std::string& name = parts[c.part].name;
        const WorkbookFault fault = FaultOf([&] { ReadThrough(*archive.Open(name), 1 << 16); });
        EXPECT_EQ(fault.Part(), name);
        EXPECT_NE(std::string(fault.what()).find(c.phrase), std::string::npos) << fault.what();
    }
}

// A part that declares a small size but inflates to far more is refused at the byte past its
// declaration: nothing beyond it is given, nor inflated.
TEST(ZipArchive, RefusesABombThatLiesAboutItsSizeAsItInflates)
{
    // 8 MiB of one repeated byte deflates to very little, while its declared size is patched down
    // to 1000.
    BuiltZip zip = BuildZip({{"xl/worksheets/sheet1.xml", std::string(8 << 20, '0'), true, false}});
    Patch(zip.bytes, zip.central[0] + 24, 1000, 4);
    const ZipOnDisk disk(zip.bytes);
    const ZipArchive archive = disk.Open();
    const std::unique_ptr<ByteSource> source = archive.Open("xl/worksheets/sheet1.xml");
    std::vector<char> block(1 << 16);
    std::size_t given = 0;
    const WorkbookFault fault = FaultOf([&] {
        while (const std::size_t count = source->Read(block.data(), block.size()))
            given += count;
    });
    EXPECT_EQ(fault.Part(), "xl/worksheets/sheet1.xml");
    EXPECT_NE(std::string(fault.what()).find("more than the 1000 bytes it declares"), std::string::npos);
    // No more than the 1000 declared bytes may be handed out before the fault.
    EXPECT_LE(given, 1000u);
    // A 1 MiB limit is above the declared 1000, so ReadAll inflates and meets the same overrun.
    const WorkbookFault whole = FaultOf([&] { archive.ReadAll("xl/worksheets/sheet1.xml", 1 << 20); });
    EXPECT_NE(std::string(whole.what()).find("more than the 1000 bytes it declares"), std::string::npos);
}

TEST(ZipArchive, ReadAllRefusesAPartPastItsLimitBeforeInflating)
{
    const std::vector<TestPart> parts = SampleParts();
    const ZipOnDisk disk(BuildZip(parts).bytes);
    const ZipArchive zip = disk.Open();
    const std::string& sheet = parts[2].content;
    EXPECT_EQ(zip.ReadAll("xl/worksheets/sheet1.xml", sheet.size()), sheet);
    // A limit one byte below the declared size is refused from the declared size alone, as the
    // message quotes that size.
    const WorkbookFault fault = FaultOf([&] { zip.ReadAll("xl/worksheets/sheet1.xml", sheet.size() - 1); });
    EXPECT_EQ(fault.Part(), "xl/worksheets/sheet1.xml");
    EXPECT_NE(std::string(fault.what())
                  .find("would inflate to " + std::to_string(sheet.size()) + " bytes, more than"),
        std::string::npos);
}

std::vector<std::filesystem::path> RealWorkbooks()
{
    std::vector<std::filesystem::path> books;
    for (const auto& file :
        std::filesystem::directory_iterator(std::filesystem::path(TBDM_FIXTURES_DIR) / "spreadsheets")) {
        const std::string name = Utf8FromPath(file.path().filename());
        const std::string extension = Utf8FromPath(file.path().extension());
        // Fixtures whose name contains "password" are left out here and tested below.
        if ((extension == ".xlsx" || extension == ".ods") && name.find("password") == std::string::npos)
            books.push_back(file.path());
    }
    return books;
}

// Workbooks as LibreOffice and Gnumeric save them: every part reads to its declared size and
// CRC-32, and each holds the part its format starts from.
TEST(ZipArchive, ReadsEveryPartOfRealWorkbooks)
{
    const std::vector<std::filesystem::path> books = RealWorkbooks();
    // A floor on the count, so an emptied fixture directory does not pass unnoticed.
    EXPECT_GE(books.size(), 20u);
    for (const std::filesystem::path& book : books) {
        SCOPED_TRACE(Utf8FromPath(book));
        const ExtractFile file(Utf8FromPath(book));
        const ZipArchive zip(file.Handle(), file.Size());
        for (const ZipEntry& entry : zip.Entries())
            EXPECT_EQ(ReadThrough(*zip.Open(entry.name), 8192).size(), entry.size) << entry.name;
        if (book.extension() == ".xlsx") {
            EXPECT_NE(zip.Find("xl/workbook.xml"), nullptr);
        } else {
            EXPECT_NE(zip.Find("content.xml"), nullptr);
            // A limit of 100 bytes is more than enough for the mimetype.
            EXPECT_EQ(zip.ReadAll("mimetype", 100), "application/vnd.oasis.opendocument.spreadsheet");
        }
    }
}

TEST(ZipArchive, TellsAPasswordWorkbookFromOtherFiles)
{
    const ExtractFile file(
        std::string(TBDM_FIXTURES_DIR) + "/spreadsheets/misc-payees.libreoffice-password-secret.xlsx");
    // A password-protected workbook is refused when the archive is opened, as a fault with no part
    // name.
    const WorkbookFault fault = FaultOf([&] { ZipArchive(file.Handle(), file.Size()); });
    EXPECT_EQ(fault.Part(), "");
    EXPECT_NE(std::string(fault.what()).find("saved with a password"), std::string::npos);
}

} // namespace
} // namespace tbdm
