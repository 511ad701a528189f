/*
 * Creates a folder with a random name under the system's temporary folder, retrying until
 * create_directory makes a new one. The destructor removes it recursively and ignores errors. The
 * free functions read and write whole files as raw bytes through UTF-8 paths.
 */
#include "TempDir.h"

#include "core/io/Utf8Path.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace tbdm::test {

TempDir::TempDir()
{
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = std::filesystem::temp_directory_path() / ("tbdm-test-" + std::to_string(random()));
        // create_directory returns false when the name exists, so an existing folder is never
        // reused; after 100 taken names the constructor throws.
        if (std::filesystem::create_directory(candidate)) {
            m_path = candidate;
            // Open to every user, so that tests may act as an unprivileged one inside it.
            std::filesystem::permissions(m_path, std::filesystem::perms::all);
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempDir::File(std::string_view name) const
{
    return Utf8FromPath(m_path / PathFromUtf8(name));
}

std::string ReadFileBytes(const std::string& path)
{
    // A file that cannot be opened reads as an empty string rather than an error.
    std::ifstream in(PathFromUtf8(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::string& path, std::string_view bytes)
{
    std::ofstream out(PathFromUtf8(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace tbdm::test
