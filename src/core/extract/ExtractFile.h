#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace tbdm {

// An extract opened for reading only; others may read it meanwhile but, where the system
// allows it, not write it. Throws UserError "Cannot open file ..." when it cannot be opened.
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

private:
    std::FILE* m_file = nullptr;
    std::uint64_t m_size = 0;
};

} // namespace tbdm
