/*
 * Maps file failures to the C library's strerror texts.
 */
#include "core/io/SystemErrors.h"

#include <cerrno>
#include <cstring>

namespace tbdm {

std::string SystemErrorText(int errorNumber)
{
    return std::strerror(errorNumber);
}

std::string FileFailureText(FileFailure failure)
{
    switch (failure) {
    case FileFailure::NoSuchFile:
    case FileFailure::NoSuchFolder:
        return SystemErrorText(ENOENT);
    case FileFailure::TargetIsAFolder:
        return SystemErrorText(EISDIR);
    case FileFailure::AccessDenied:
    // HeldOpen has no code of its own here and, like AccessDenied, ends at the EACCES text below.
    case FileFailure::HeldOpen:
        break;
    }
    return SystemErrorText(EACCES);
}

} // namespace tbdm
