#pragma once

#include "texts/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tbdm {

// Replaces a file so that the old one survives any failure: the bytes go to a temporary
// file in the same folder, are flushed to disk, and only then is the temporary renamed
// over the target. A replaced file keeps its permissions; a target that is a symbolic link
// is written through, the link stays. A target the user may not write fails as a plain
// replace would. Every failure throws UserError "Cannot create file "<path>". <system text>"
// and leaves no temporary file behind.
class SafeFileWriter {
public:
    explicit SafeFileWriter(std::string path);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // Bytes are buffered and written in large blocks.
    void Write(std::string_view bytes);
    // Flushes, syncs and renames over the target; without it the target stays untouched.
    void Commit();

private:
    void Flush();
    void WriteAll(std::string_view bytes);
    [[noreturn]] void Fail(int systemError);
    void Discard() noexcept;

    std::string m_path;
    std::string m_target;
    std::string m_temporary;
    std::string m_buffer;
    bool m_targetExisted = false;
    unsigned m_targetMode = 0;
    long long m_targetOwner = -1;
    long long m_targetGroup = -1;
#ifdef _WIN32
    void* m_handle = nullptr;
#else
    int m_fd = -1;
    std::uint64_t m_written = 0;
    std::uint64_t m_writeBackStart = 0;
#endif
};

// The whole file in one call.
void WriteFileSafely(const std::string& path, std::string_view bytes);

// The message for a file that cannot be created or replaced.
Text CannotCreateFileMessage(std::string_view path, std::string_view systemText);

// The system's text for an error number of the C library.
std::string SystemErrorText(int errorNumber);

} // namespace tbdm
