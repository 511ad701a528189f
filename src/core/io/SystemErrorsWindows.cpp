/*
 * Gives file failures the texts Windows formats for its own error codes, except a folder target,
 * which takes the C library's EISDIR text.
 */
#include "core/io/SystemErrorsWindows.h"
#include "core/io/SystemErrors.h"

#include <windows.h>

#include <cerrno>
#include <cstring>

namespace tbdm {

std::string WindowsErrorText(unsigned long error)
{
    char* text = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    // A zero length means no text was formatted for the code, so a fixed fallback stands in.
    std::string result = length ? std::string(text, length) : "Unknown error";
    LocalFree(text);
    // System texts end in a line break, stripped here so the text can be quoted in the middle of a
    // message.
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r'))
        result.pop_back();
    return result;
}

std::string SystemErrorText(int errorNumber)
{
    char text[256] = {};
    strerror_s(text, sizeof text, errorNumber);
    return text;
}

std::string FileFailureText(FileFailure failure)
{
    switch (failure) {
    case FileFailure::NoSuchFile:
        return WindowsErrorText(ERROR_FILE_NOT_FOUND);
    case FileFailure::NoSuchFolder:
        return WindowsErrorText(ERROR_PATH_NOT_FOUND);
    case FileFailure::HeldOpen:
        return WindowsErrorText(ERROR_SHARING_VIOLATION);
    case FileFailure::TargetIsAFolder:
        return SystemErrorText(EISDIR);
    case FileFailure::AccessDenied:
        break;
    }
    return WindowsErrorText(ERROR_ACCESS_DENIED);
}

} // namespace tbdm
