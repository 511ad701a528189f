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
    std::string File(std::string_view name) const
    {
        return (m_path / name).string();
    }

private:
    std::filesystem::path m_path;
};

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, std::string_view bytes);

} // namespace tbdm::test
