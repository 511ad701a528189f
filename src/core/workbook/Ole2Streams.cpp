/*
 * Tells whether a compound file's directory holds a stream name: it reads the 512-byte header,
 * walks the directory's sector chain through the allocation table, and compares the name of each
 * 128-byte entry. A sector shift other than 9 or 12, a short read, a chain beyond the allocation
 * sectors the header lists or beyond kMostDirectorySectors sectors all give false.
 */
#include "core/workbook/Ole2Streams.h"

#include "core/workbook/LittleEndian.h"
#include "core/workbook/ZipFile.h"

#include <array>
#include <cstring>
#include <optional>
#include <string>

namespace tbdm {
namespace {

constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kDirectoryEntrySize = 128;
// The header lists the first 109 sectors of the allocation table: enough for the directory of
// any workbook but a huge one, which is then taken for a legacy .xls.
constexpr std::size_t kHeaderFatSectors = 109;
// A directory that loops is not followed for ever.
constexpr int kMostDirectorySectors = 4096;

struct Compound {
    std::FILE* file;
    std::uint64_t size;
    std::array<char, kHeaderSize> header{};
    std::size_t sectorSize = 512;

    bool ReadSector(std::uint32_t sector, std::string& out) const
    {
        // The header fills the first sector slot, so sector n starts one slot later: sector 0 lies
        // at 512 with 512-byte sectors and at 4096 with 4096-byte ones. The bounds test runs
        // before any read.
        const std::uint64_t offset = (std::uint64_t{sector} + 1) * sectorSize;
        out.resize(sectorSize);
        return offset + sectorSize <= size && ReadFileAt(file, offset, out.data(), sectorSize) == sectorSize;
    }

    std::optional<std::uint32_t> NextSector(std::uint32_t sector) const
    {
        // Each allocation sector holds sectorSize/4 entries, 128 at 512 bytes: for sector 300, the
        // third allocation sector the header lists is read, and its entry 44 gives the next
        // sector.
        const std::size_t perSector = sectorSize / 4;
        const std::size_t fatIndex = sector / perSector;
        if (fatIndex >= kHeaderFatSectors)
            return std::nullopt;
        std::string fat;
        if (!ReadSector(U32(header.data() + 0x4C + 4 * fatIndex), fat))
            return std::nullopt;
        return U32(fat.data() + 4 * (sector % perSector));
    }
};

// A directory entry's name, UTF-16LE in the file, as ASCII; other characters become '?'.
std::string EntryName(const char* entry)
{
    // The byte after the 64-byte name field gives the name's length in bytes, capped at that
    // field; a NUL character ends the name earlier, and a character with a nonzero high byte
    // becomes '?'.
    const std::size_t bytes = std::min<std::size_t>(static_cast<unsigned char>(entry[0x40]), 64);
    std::string name;
    for (std::size_t i = 0; i + 1 < bytes; i += 2) {
        const char low = entry[i];
        if (low == 0 && entry[i + 1] == 0)
            break;
        name.push_back(entry[i + 1] == 0 ? low : '?');
    }
    return name;
}

bool SectorHoldsEntry(const std::string& sector, std::string_view name)
{
    for (std::size_t at = 0; at + kDirectoryEntrySize <= sector.size(); at += kDirectoryEntrySize) {
        if (EntryName(sector.data() + at) == name)
            return true;
    }
    return false;
}

} // namespace

bool Ole2HasStream(std::FILE* file, std::uint64_t fileSize, std::string_view name)
{
    Compound compound{file, fileSize};
    if (fileSize < kHeaderSize || ReadFileAt(file, 0, compound.header.data(), kHeaderSize) != kHeaderSize)
        return false;
    const unsigned shift = static_cast<unsigned char>(compound.header[0x1E]);
    if (shift != 9 && shift != 12)
        return false;
    compound.sectorSize = std::size_t{1} << shift;
    std::uint32_t sector = U32(compound.header.data() + 0x30);
    std::string bytes;
    for (int i = 0; i < kMostDirectorySectors && sector != kEndOfChain; ++i) {
        if (!compound.ReadSector(sector, bytes))
            return false;
        if (SectorHoldsEntry(bytes, name))
            return true;
        const std::optional<std::uint32_t> next = compound.NextSector(sector);
        if (!next)
            return false;
        sector = *next;
    }
    return false;
}

} // namespace tbdm
