#pragma once

#include "core/io/LockWait.h"
#include "core/io/SafeFileWriter.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tbdm {

// The system's part of a SafeFileWriter: the target, the file its bytes go to meanwhile, and
// how that file takes the target's place. Each system has its own (FileReplacementPosix.cpp,
// FileReplacementWindows.cpp); every failure discards what was made and throws the create
// error for the path.
class FileReplacement {
public:
    virtual ~FileReplacement() = default;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    ReplaceMethod Method() const
    {
        return m_method;
    }
    virtual void WriteAll(std::string_view bytes) = 0;
    void Commit();

protected:
    // target: the file really replaced, which a link named by path may lead to.
    FileReplacement(std::string path, std::string target);

    virtual void CommitByRename() = 0;
    // The staged bytes over the old ones, the same on every system: the target locked against
    // other writers, its new size reserved before the first byte changes, the copy undisturbed
    // by Ctrl+C, and the old length back where the copy cannot finish.
    void CommitInPlace();

    // The system's side of an in-place rewrite; each returns the system's error code, or 0.
    // TryLockTarget says false only while another program holds the target.
    virtual bool TryLockTarget() = 0;
    virtual int MeasureInPlace(std::uint64_t& targetSize, std::uint64_t& stagedSize) = 0;
    virtual int ReserveTarget(std::uint64_t oldSize, std::uint64_t newSize) = 0;
    virtual int CopyStagedToTarget() = 0;
    virtual int SetTargetLength(std::uint64_t size) = 0;
    virtual int FlushTarget() = 0;
    virtual int CloseInPlace() = 0;
    [[noreturn]] virtual void FailWithSystemError(int systemError) = 0;
    // Closes what is open and removes the temporary file; safe to call again.
    virtual void Discard() noexcept = 0;

    [[noreturn]] void FailNotRegular(bool isFolder);
    [[noreturn]] void FailWithText(std::string_view systemText);
    // The temporary file is removed should a signal stop the run...
    void KeepTemporary(std::string path);
    // ...until it has been renamed over the target or removed.
    void ForgetTemporary() noexcept;

    const std::string m_path;
    const std::string m_target;
    std::string m_temporary;
    ReplaceMethod m_method = ReplaceMethod::Rename;
    bool m_targetExisted = false;
    LockWaitTimes m_lockWait;

private:
    void CopyOverTarget(std::uint64_t oldSize, std::uint64_t newSize);

    int m_temporarySlot = -1;
};

// Judges the target of path and makes the file its bytes go to.
std::unique_ptr<FileReplacement> StartFileReplacement(const std::string& path);

// Bytes are written, and staged bytes copied, in blocks of this size.
inline constexpr std::size_t kReplaceBlockSize = std::size_t{1} << 20;

} // namespace tbdm
