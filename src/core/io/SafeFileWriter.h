#pragma once

#include "core/messages/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tbdm {

// Replaces a file so that the old one survives any failure: the bytes go to a temporary
// file ".tbdm-XXXXXXXX.tmp" in the same folder, are flushed to disk, and only then is the
// temporary renamed over the target. Where a rename would not keep what a plain replace
// keeps (a folder that forbids creating files, other hard links to the file, another owner),
// the bytes are staged in an unnamed file elsewhere and copied over the target in place at
// Commit. A replaced file keeps its permissions; a target that is a symbolic link is written
// through, the link stays. A target that is no regular file, or that the user may not write,
// fails at once, and nothing ever waits on it. Every failure throws UserError
// "Cannot create file "<path>". <system text>" and leaves no temporary file behind; neither
// does a run stopped by a signal, and one left by a killed run goes with the next replace in
// that folder.
class SafeFileWriter {
public:
    enum class Method { Rename, InPlace };

    explicit SafeFileWriter(std::string path);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // Bytes are buffered and written in large blocks.
    void Write(std::string_view bytes);
    // Flushes, syncs and replaces the target; without it the target stays untouched.
    void Commit();

    Method ReplaceMethod() const
    {
        return m_method;
    }

private:
    void OpenExistingTarget();
    void CreateTemporary();
    void Stage();
    void CommitByRename();
    void CommitInPlace();
    void Flush();
    void WriteAll(std::string_view bytes);
    [[noreturn]] void Fail(int systemError);
    [[noreturn]] void FailNotRegular(bool isFolder);
    [[noreturn]] void FailWithText(std::string_view systemText);
    void Discard() noexcept;

    std::string m_path;
    std::string m_target;
    std::string m_temporary;
    std::string m_buffer;
    Method m_method = Method::Rename;
    bool m_targetExisted = false;
    int m_temporarySlot = -1;
#ifdef _WIN32
    void* m_handle = nullptr;
    void* m_targetHandle = nullptr;
#else
    int m_fd = -1;
    int m_targetFd = -1;
    unsigned m_targetMode = 0;
    long long m_targetGroup = -1;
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

// The reason given for a file that exists but is no regular file (a FIFO, a device, a socket).
inline constexpr std::string_view kNotRegularFileText = "Not a regular file";

} // namespace tbdm
