#pragma once

#include <array>
#include <ostream>
#include <streambuf>

namespace tbdm::cli {

// The tool's standard output: written straight to its file descriptor in blocks, with the
// first failure to write remembered, so that a full disk is reported rather than ignored.
// After a failure the rest of the output is dropped.
class FileDescriptorOutput final : public std::streambuf {
public:
    explicit FileDescriptorOutput(int fd);
    ~FileDescriptorOutput() override;
    FileDescriptorOutput(const FileDescriptorOutput&) = delete;
    FileDescriptorOutput& operator=(const FileDescriptorOutput&) = delete;

    int Descriptor() const
    {
        return m_fd;
    }
    // The system's error number of the first failed write, or 0.
    int Error() const
    {
        return m_error;
    }

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool WriteBuffered();

    int m_fd;
    int m_error = 0;
    std::array<char, 1 << 16> m_buffer{};
};

// Flushes out and gives the tool's exit code: a failure to write becomes a message on err
// and exit code 1, except a closed pipe (as with "| head"), which ends the run quietly.
int FinishStandardOutput(
    std::ostream& out, const FileDescriptorOutput& buffer, std::ostream& err, int exitCode);

} // namespace tbdm::cli
