#pragma once

#include <string>
#include <vector>

namespace tbdm::test {

struct ProgramResult {
    int exitCode = -1;
    std::string out, err; // as the program wrote them into files, byte for byte
};

// Runs a program as a process of its own, the way a shell or another application starts it:
// on Windows through the UTF-16 command line, each argument quoted. Waits for it to end.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments);

// A program of this build, named by its path relative to the folder of the running test.
std::string BuildProgram(const std::string& relativePath);

} // namespace tbdm::test
