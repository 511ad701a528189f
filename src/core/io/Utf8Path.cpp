/*
 * Converts between UTF-8 strings and filesystem paths by copying bytes through std::u8string, so
 * no locale or code page takes part.
 */
#include "core/io/Utf8Path.h"

namespace tbdm {

std::filesystem::path PathFromUtf8(std::string_view utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8FromPath(const std::filesystem::path& path)
{
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

} // namespace tbdm
