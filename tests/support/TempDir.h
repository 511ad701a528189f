#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tbdm::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const
    {
        return m_path;
    }
    // A path inside, as the program holds paths: UTF-8 with the system's separator.
    std::string File(std::string_view name) const;
    // The folder as the program names an output's folder: with a final separator.
    std::string Folder() const
    {
        return File("");
    }

private:
    std::filesystem::path m_path;
};

// Paths are UTF-8, as the program holds them.
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, std::string_view bytes);

} // namespace tbdm::test
