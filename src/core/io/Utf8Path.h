#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tbdm {

// Paths travel through the program as UTF-8 on every system; the system's own form (UTF-16
// on Windows) is made only where a file is opened, created, renamed or removed.
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string Utf8FromPath(const std::filesystem::path& path);

} // namespace tbdm
