#pragma once

#include <string>

namespace tbdm::test {

// A file held open, for reading and writing and shared with no one, by another process (a
// suspended child that inherited the handle) for as long as this object lives; on Windows,
// where an open file cannot be replaced or opened again meanwhile.
class HeldOpenFile {
public:
    explicit HeldOpenFile(const std::string& path);
    ~HeldOpenFile();
    HeldOpenFile(const HeldOpenFile&) = delete;
    HeldOpenFile& operator=(const HeldOpenFile&) = delete;

private:
    void* m_process = nullptr;
};

} // namespace tbdm::test
