#pragma once

#include <string>

namespace tbdm {

// A temporary file, open for writing, that its run holds locked until it closes it.
struct TemporaryFile {
    int fd = -1;
    std::string path;
    // The system's error number when it could not be made.
    int error = 0;
};

// Makes a new temporary file in folder. First removes those of the pattern that a killed run
// left there: only files that no running program holds, so a live run's file is never touched.
TemporaryFile CreateTemporaryFile(const std::string& folder);

// An unnamed file in the system's temporary folder, gone when closed, for bytes that cannot
// be staged beside their target.
TemporaryFile CreateStagingFile();

} // namespace tbdm
