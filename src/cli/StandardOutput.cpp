/*
 * Buffers standard output in a 64 KiB block and writes each block to the descriptor with repeated
 * calls, remembering the first error; FinishStandardOutput flushes at the end and turns that error
 * into the exit code.
 */
#include "cli/StandardOutput.h"

#include "cli/CliOutput.h"
#include "cli/DescriptorWrite.h"
#include "core/io/SafeFileWriter.h"

#include <cerrno>
#include <string>

namespace tbdm::cli {
namespace {

// The system's error number, or 0 when every byte was written.
int WriteFully(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const long long written = WriteToDescriptor(fd, data, size);
        if (written < 0) {
            // An interrupted write is retried, and a short write advances past the bytes written:
            // 70 of 100 leaves 30 for the next call.
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

} // namespace

FileDescriptorOutput::FileDescriptorOutput(int fd)
    : m_fd(fd)
{
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

FileDescriptorOutput::~FileDescriptorOutput()
{
    WriteBuffered();
}

bool FileDescriptorOutput::WriteBuffered()
{
    // After the first error no more writes are tried, but the buffer is still reset, so further
    // output is dropped rather than overflowing.
    if (m_error == 0)
        m_error = WriteFully(m_fd, pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    return m_error == 0;
}

FileDescriptorOutput::int_type FileDescriptorOutput::overflow(int_type c)
{
    if (!WriteBuffered())
        return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof()))
        sputc(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
}

int FileDescriptorOutput::sync()
{
    return WriteBuffered() ? 0 : -1;
}

int FinishStandardOutput(
    std::ostream& out, const FileDescriptorOutput& buffer, std::ostream& err, int exitCode)
{
    out.flush();
    if (buffer.Error() == 0)
        return exitCode;
    if (buffer.Error() != EPIPE)
        PrintErrorBox(err, "Cannot write to standard output. " + SystemErrorText(buffer.Error()));
    return kExitFailure;
}

} // namespace tbdm::cli
