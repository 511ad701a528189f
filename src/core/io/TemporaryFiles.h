#pragma once

#include <string>
#include <string_view>

namespace tbdm {

// Temporary files of safe replaces are named ".tbdm-" + 8 letters or digits + ".tmp": short,
// so that any name that fits a folder leaves room for them, and of one pattern, so that one
// left behind by a killed run can be recognised.
bool IsTemporaryFileName(std::string_view name);

// A fresh name of the pattern, from the system's random source on every call, so that forked
// processes never repeat one.
std::string RandomTemporaryName();

// How many fresh names are tried before a folder is taken to be full of them.
inline constexpr int kTemporaryNameAttempts = 100;

// While registered, the file is removed when a signal (Ctrl+C, a termination request, a
// hang-up, a closed pipe) stops the program; a run killed outright leaves it to the next run.
// Returns a slot for UnregisterTemporary, or -1 when all slots are taken.
int RegisterTemporary(const std::string& path);
void UnregisterTemporary(int slot);

// While one lives, Ctrl+C, a termination request or a hang-up (on Windows: the console's Ctrl+C,
// Ctrl+Break or close) does not stop the program at once but when the last one ends, as it
// would have, so that a rewrite in place is never left half done.
class StopSignalsDeferred {
public:
    StopSignalsDeferred();
    ~StopSignalsDeferred();
    StopSignalsDeferred(const StopSignalsDeferred&) = delete;
    StopSignalsDeferred& operator=(const StopSignalsDeferred&) = delete;
};

} // namespace tbdm
