#include "core/io/FileReplacement.h"

#include "core/io/LockWait.h"
#include "core/io/TemporaryFiles.h"
#include "core/messages/UserError.h"

#include <cerrno>

namespace tbdm {

FileReplacement::FileReplacement(std::string path, std::string target)
    : m_path(std::move(path))
    , m_target(std::move(target))
{
}

void FileReplacement::Commit()
{
    if (m_method == ReplaceMethod::InPlace)
        CommitInPlace();
    else
        CommitByRename();
}

void FileReplacement::CommitInPlace()
{
    if (!WaitForLock([this] { return TryLockTarget(); }, WaitingForWriterText(m_path), m_lockWait))
        FailWithText(kAnotherProgramWritingText);
    std::uint64_t oldSize = 0;
    std::uint64_t newSize = 0;
    if (const int error = MeasureInPlace(oldSize, newSize))
        FailWithSystemError(error);
    // A full disk fails here, before the first old byte is gone.
    if (const int error = ReserveTarget(oldSize, newSize)) {
        SetTargetLength(oldSize);
        FailWithSystemError(error);
    }
    CopyOverTarget(oldSize, newSize);
    if (const int error = CloseInPlace())
        FailWithSystemError(error);
}

// A signal that comes meanwhile stops the program once the copy has ended, with the new
// bytes complete, or the old length back should the copy fail.
void FileReplacement::CopyOverTarget(std::uint64_t oldSize, std::uint64_t newSize)
{
    const StopSignalsDeferred deferred;
    int error = CopyStagedToTarget();
    if (error == 0)
        error = SetTargetLength(newSize);
    if (error == 0)
        error = FlushTarget();
    if (error != 0) {
        SetTargetLength(oldSize);
        FlushTarget();
        FailWithSystemError(error);
    }
}

void FileReplacement::FailNotRegular(bool isFolder)
{
    FailWithText(isFolder ? SystemErrorText(EISDIR) : std::string(kNotRegularFileText));
}

void FileReplacement::FailWithText(std::string_view systemText)
{
    Discard();
    throw UserError(CannotCreateFileMessage(m_path, systemText));
}

void FileReplacement::KeepTemporary(std::string path)
{
    m_temporary = std::move(path);
    m_temporarySlot = RegisterTemporary(m_temporary);
}

void FileReplacement::ForgetTemporary() noexcept
{
    UnregisterTemporary(m_temporarySlot);
    m_temporarySlot = -1;
    m_temporary.clear();
}

} // namespace tbdm
