#pragma once

#include <string>

namespace tbdm {

// A temporary file, open for writing, that no other program may open until its run closes it.
struct TemporaryFile {
    void* handle = nullptr;
    std::string path;
    // The system's error code when it could not be made.
    int error = 0;
};

// Makes a new temporary file in folder (empty for the current folder). First removes those of
// the pattern that a killed run left there: only files that no running program holds open.
TemporaryFile CreateTemporaryFile(const std::string& folder);

// A file in the system's temporary folder, deleted when closed, for bytes that cannot be
// staged beside their target.
TemporaryFile CreateStagingFile();

} // namespace tbdm
