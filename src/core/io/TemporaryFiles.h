#pragma once

#include <string>
#include <string_view>

namespace tbdm {

// Temporary files of safe replaces are named ".tbdm-" + 8 letters or digits + ".tmp": short,
// so that any name that fits a folder leaves room for them, and of one pattern, so that one
// left behind by a killed run can be recognised.
bool IsTemporaryFileName(std::string_view name);

// A temporary file, open for writing, that its run holds locked until it closes it.
struct TemporaryFile {
#ifdef _WIN32
    void* handle = nullptr;
#else
    int fd = -1;
#endif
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

// While registered, the file is removed when a signal (Ctrl+C, a termination request, a
// hang-up, a closed pipe) stops the program; a run killed outright leaves it to the next run.
// Returns a slot for UnregisterTemporary, or -1 when all slots are taken.
int RegisterTemporary(const std::string& path);
void UnregisterTemporary(int slot);

} // namespace tbdm
