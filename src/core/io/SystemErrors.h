#pragma once

#include <string>

namespace tbdm {

// File failures that messages quote, named apart from any one system's codes, so that a
// caller (a test, say) can tell which text the system gives for each.
enum class FileFailure {
    NoSuchFile, // the file to read does not exist
    NoSuchFolder, // a folder on the way does not exist
    AccessDenied, // the file or its folder may not be written
    TargetIsAFolder, // a folder stands where the file is to be read or written
    HeldOpen, // another program holds the file (Windows only; elsewhere as AccessDenied)
};

// The system's own text for a failure of SafeFileWriter or ExtractFile, as messages quote it.
std::string FileFailureText(FileFailure failure);

// The system's text for an error number of the C library.
std::string SystemErrorText(int errorNumber);

} // namespace tbdm
