#pragma once

#include "core/io/SystemErrors.h"
#include "core/messages/Text.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tbdm {

class FileReplacement;

// How a file is replaced: its temporary file renamed over it, or the staged bytes copied over
// it in place.
enum class ReplaceMethod { Rename, InPlace };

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
// that folder. A rewrite in place waits up to 10 seconds for another program writing the same
// file in place, and fails with kAnotherProgramWritingText after that.
class SafeFileWriter {
public:
    // methodChosen, when given, is told how the file will be replaced once that is settled.
    explicit SafeFileWriter(
        const std::string& path, const std::function<void(ReplaceMethod)>& methodChosen = {});
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // Bytes are buffered and written in large blocks.
    void Write(std::string_view bytes);
    // Flushes, syncs and replaces the target; without it the target stays untouched.
    void Commit();

private:
    void Flush();

    std::string m_buffer;
    std::unique_ptr<FileReplacement> m_replacement;
};

// The whole file in one call.
void WriteFileSafely(const std::string& path, std::string_view bytes);

// The message for a file that cannot be created or replaced.
Text CannotCreateFileMessage(std::string_view path, std::string_view systemText);

// The reason given for a file that exists but is no regular file (a FIFO, a device, a socket).
inline constexpr std::string_view kNotRegularFileText = "Not a regular file";

// The reason given when another program kept writing the file in place for as long as a run
// waits for it, and what a person is told while the run waits.
inline constexpr std::string_view kAnotherProgramWritingText = "Another program is writing this file";
Text WaitingForWriterText(std::string_view path);

} // namespace tbdm
