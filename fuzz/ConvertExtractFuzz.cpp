// Any bytes as an extract: the conversion must end with output or with a message, never crash,
// hang or read outside its buffers, and the size of the read buffer must never change the
// outcome. A small buffer, varied with the input, makes lines and line breaks straddle buffer
// boundaries; its result is compared with that of the normal buffer. The full check must agree
// with both: no problem where the conversion succeeds, and where it fails, its first problem is
// a line of the conversion's message.
#include "extract/ConversionRun.h"
#include "support/FixedClock.h"
#include "texts/UserError.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string TemporaryPath()
{
    // In the folder the fuzzer runs in, which the fuzz script removes afterwards.
    return "fuzz-input-" + std::to_string(getpid()) + ".txt";
}

// The output, or the message the run ended with.
std::string Outcome(const std::string& path, std::size_t readBufferSize)
{
    tbdm::FixedClock clock(2016);
    tbdm::MemoryOutput output;
    tbdm::ConversionObserver quiet;
    tbdm::ConversionSettings settings{tbdm::RegionalSettings{}, &clock};
    settings.readBufferSize = readBufferSize;
    try {
        tbdm::ConvertExtract(path, output, quiet, settings);
    } catch (const tbdm::UserError& error) {
        return std::string("error: ") + error.what();
    }
    return "output: " + output.Bytes();
}

struct FullCheckOutcome {
    std::string text; // everything it found
    bool valid = false;
    std::string firstMessage;
};

FullCheckOutcome FullCheck(const std::string& path, std::size_t readBufferSize)
{
    tbdm::FixedClock clock(2016);
    tbdm::ConversionObserver quiet;
    tbdm::ConversionSettings settings{tbdm::RegionalSettings{}, &clock};
    settings.readBufferSize = readBufferSize;
    const tbdm::ProblemReport report = tbdm::CheckWholeExtract(path, quiet, settings, 50);
    FullCheckOutcome outcome;
    outcome.valid = report.Valid();
    outcome.text = std::to_string(report.records) + " " + std::to_string(report.recordsWithProblems) + " "
        + std::to_string(report.problemCount) + "\n";
    for (const tbdm::Problem& problem : report.problems) {
        outcome.text += std::to_string(problem.record) + " " + std::to_string(problem.field) + " "
            + std::to_string(problem.line) + " " + std::string(tbdm::ProblemKindName(problem.kind)) + " "
            + problem.value + " " + problem.message.Bytes() + "\n";
    }
    if (!report.problems.empty())
        outcome.firstMessage = report.problems.front().message.Bytes();
    return outcome;
}

bool Agree(const std::string& outcome, const FullCheckOutcome& fullCheck)
{
    if (outcome.starts_with("output: "))
        return fullCheck.valid;
    return !fullCheck.valid && !fullCheck.firstMessage.empty()
        && outcome.find(fullCheck.firstMessage) != std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = TemporaryPath();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    const std::size_t small = 1 + (size % 67);
    const std::size_t normal = tbdm::ConversionSettings{}.readBufferSize;
    const std::string outcome = Outcome(path, normal);
    if (Outcome(path, small) != outcome)
        std::abort();
    const FullCheckOutcome fullCheck = FullCheck(path, normal);
    if (FullCheck(path, small).text != fullCheck.text || !Agree(outcome, fullCheck))
        std::abort();
    return 0;
}
