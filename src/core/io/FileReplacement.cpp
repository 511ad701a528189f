#include "core/io/FileReplacement.h"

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
