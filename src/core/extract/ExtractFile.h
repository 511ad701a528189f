#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace tbdm {

// The reason given when the extract changed while it was read.
inline constexpr std::string_view kChangedWhileReadText
    = "Another program changed the file while it was read";

// An extract opened once, for reading only, and judged on the open file: it must be a
// regular file, and opening it never waits (a FIFO fails at once). On Windows others may read
// it meanwhile but not write it; elsewhere, where a writer cannot be kept out, CheckUnchanged
// tells whether one came. Failures throw UserError "Cannot open file ...".
class ExtractFile {
public:
    explicit ExtractFile(const std::string& path);
    ~ExtractFile();
    ExtractFile(const ExtractFile&) = delete;
    ExtractFile& operator=(const ExtractFile&) = delete;

    std::FILE* Handle() const
    {
        return m_file;
    }
    std::uint64_t Size() const
    {
        return m_size;
    }

    // After the whole pass: throws the open error with kChangedWhileReadText when the file
    // has been written, truncated or replaced since it was opened.
    void CheckUnchanged() const;

private:
    [[noreturn]] static void FailToOpen(const std::string& path, std::string_view reason);

    std::string m_path;
    std::FILE* m_file = nullptr;
    std::uint64_t m_size = 0;
    std::uint64_t m_device = 0;
    std::uint64_t m_inode = 0;
    std::int64_t m_changeSeconds = 0;
    std::int64_t m_changeNanoseconds = 0;
};

} // namespace tbdm
