#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace tbdm {

// Whether a compound file (OLE2: a legacy .xls, or an .xlsx that a password encrypted) holds a
// stream of that ASCII name in its directory. An encrypted workbook is told from an .xls by its
// "EncryptionInfo" stream, so that each gets the advice that helps. A directory that does not
// hold together holds no such stream.
bool Ole2HasStream(std::FILE* file, std::uint64_t fileSize, std::string_view name);

} // namespace tbdm
