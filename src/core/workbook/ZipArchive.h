#pragma once

#include "core/workbook/ByteSource.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tbdm {

struct ZipEntry {
    std::string name;
    std::uint64_t localHeaderOffset = 0;
    std::uint64_t compressedSize = 0;
    std::uint64_t size = 0; // inflated, as the directory declares it
    std::uint32_t crc32 = 0;
    std::uint16_t method = 0; // 0 stored, 8 deflated
    std::uint16_t flags = 0; // bit 0: encrypted
};

// The entries of a zip archive (ZIP64 included), read from its central directory, which is
// checked against the file: every entry lies inside it, before the directory. Entries are read
// by name and streamed; nothing but the directory is held. A file that is not an archive that
// holds together throws WorkbookFault with an empty part.
class ZipArchive {
public:
    // file stays open and owned by the caller while the archive and its readers are used.
    ZipArchive(std::FILE* file, std::uint64_t fileSize);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    const std::vector<ZipEntry>& Entries() const
    {
        return m_entries;
    }

    // The entry of that exact name, or null.
    const ZipEntry* Find(std::string_view name) const;

    // Streams the entry's inflated bytes. Throws WorkbookFault naming the entry when it is
    // missing, encrypted, of a method other than stored or deflated, larger than the limits
    // allow (a zip bomb), or when its bytes do not inflate to the declared size and CRC-32 (the
    // size is checked as the bytes come, so a bomb never gets further than its declaration).
    std::unique_ptr<ByteSource> Open(std::string_view name) const;

    // The whole of a small part (a workbook's directory, styles, shared strings) in memory;
    // refused past limit bytes, so that a part that claims gigabytes is not held.
    std::string ReadAll(std::string_view name, std::uint64_t limit) const;

private:
    std::FILE* m_file;
    std::uint64_t m_fileSize;
    std::uint64_t m_directoryOffset = 0; // every part's data ends before it
    std::vector<ZipEntry> m_entries;
};

} // namespace tbdm
