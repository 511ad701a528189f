// Any bytes as an extract: the conversion must end with output or with a message, never crash,
// hang or read outside its buffers, and neither the size of the read buffer nor the threads
// may change the outcome. A small buffer, varied with the input, makes lines and line breaks
// straddle buffer boundaries, and small chunks on 2 to 4 threads let workers overtake one
// another; the result is compared with that of the normal buffer on one thread. The bytes are read from
// memory through the same reading code as a file, and the output buffers live across runs.
// The full check must agree with both: the same with either buffer, no problem where the
// conversion succeeds, and where it fails, its first problem is a line of the conversion's message.
#include "core/extract/ConversionRun.h"
#include "core/extract/ProblemCollector.h"
#include "core/messages/UserError.h"
#include "support/FixedClock.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Keeps its capacity from run to run.
class ReusedOutput final : public tbdm::OutputSink {
public:
    void Append(std::string_view bytes) override
    {
        m_bytes.append(bytes);
    }
    std::string& Bytes()
    {
        return m_bytes;
    }

private:
    std::string m_bytes;
};

std::FILE* OpenInMemory(const std::uint8_t* data, std::size_t size)
{
    // fmemopen wants at least one byte; a lone NUL ends the text at once, as no bytes would.
    static char empty = '\0';
    std::FILE* file
        = size > 0 ? fmemopen(const_cast<std::uint8_t*>(data), size, "rb") : fmemopen(&empty, 1, "rb");
    if (!file)
        std::abort();
    return file;
}

// A read buffer and threads; with more than one, chunks of about chunkBytes each.
struct RunSetup {
    std::size_t readBufferSize;
    std::size_t threads;
    std::size_t chunkBytes;
};

constexpr RunSetup kOneThread{tbdm::kDefaultReadBufferSize, 1, tbdm::kDefaultChunkBytes};

// A small buffer and small chunks on 2 to 4 threads, varied with the input.
RunSetup SmallSetup(std::size_t size)
{
    return {1 + (size % 67), 2 + size % 3, 1 + size % 61};
}

tbdm::ConversionSettings SettingsFor(const RunSetup& setup, const tbdm::Clock& clock)
{
    tbdm::ConversionSettings settings{tbdm::RegionalSettings{}, clock};
    settings.readBufferSize = setup.readBufferSize;
    settings.threads = setup.threads;
    settings.chunkBytes = setup.chunkBytes;
    return settings;
}

// The output, or the message the run ended with, into outcome.
void Outcome(const std::uint8_t* data, std::size_t size, const RunSetup& setup, ReusedOutput& outcome)
{
    static const tbdm::FixedClock clock(2016);
    outcome.Bytes().clear();
    std::FILE* file = OpenInMemory(data, size);
    tbdm::ConversionObserver quiet;
    const tbdm::ConversionSettings settings = SettingsFor(setup, clock);
    try {
        tbdm::ConvertOpenExtract({file, size, "/fuzz/extract.txt"}, outcome, quiet, settings);
    } catch (const tbdm::UserError& error) {
        outcome.Bytes().assign("error: ").append(error.what());
    }
    std::fclose(file);
}

struct FullCheckOutcome {
    std::string text; // everything it found
    bool valid = false;
    std::string firstMessage;
};

FullCheckOutcome FullCheck(const std::uint8_t* data, std::size_t size, const RunSetup& setup)
{
    static const tbdm::FixedClock clock(2016);
    std::FILE* file = OpenInMemory(data, size);
    tbdm::ConversionObserver quiet;
    const tbdm::ConversionSettings settings = SettingsFor(setup, clock);
    const tbdm::ProblemReport report
        = tbdm::CheckWholeOpenExtract({file, size, "/fuzz/extract.txt"}, quiet, settings, 50);
    std::fclose(file);
    FullCheckOutcome outcome;
    outcome.valid = report.Valid();
    outcome.text = std::to_string(report.records) + " " + std::to_string(report.recordsWithProblems) + " "
        + std::to_string(report.problemCount) + "\n";
    for (const tbdm::Problem& problem : report.problems) {
        outcome.text += std::to_string(problem.record) + " " + std::to_string(problem.field) + " "
            + std::to_string(problem.line) + " " + std::string(tbdm::ProblemKindName(problem.kind)) + " "
            + problem.value + " " + problem.message.Bytes() + "\n";
    }
    // The conversion stops at the first error; a warning or a notice before it converts.
    for (const tbdm::Problem& problem : report.problems) {
        if (problem.GetSeverity() == tbdm::Severity::Error) {
            outcome.firstMessage = problem.message.Bytes();
            break;
        }
    }
    return outcome;
}

bool Agree(const std::string& outcome, const FullCheckOutcome& fullCheck)
{
    if (!outcome.starts_with("error: "))
        return fullCheck.valid;
    if (fullCheck.valid || fullCheck.firstMessage.empty())
        return false;
    // A structural error is listed on one line, its lines joined by blanks.
    const std::string message = outcome.substr(std::string_view("error: ").size());
    return message.find(fullCheck.firstMessage) != std::string::npos
        || tbdm::StructuralMessageLine(tbdm::Text(message)).Bytes().find(fullCheck.firstMessage)
        != std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ReusedOutput small;
    static ReusedOutput normal;
    Outcome(data, size, SmallSetup(size), small);
    Outcome(data, size, kOneThread, normal);
    if (small.Bytes() != normal.Bytes())
        std::abort();
    const FullCheckOutcome fullCheck = FullCheck(data, size, kOneThread);
    if (FullCheck(data, size, SmallSetup(size)).text != fullCheck.text || !Agree(normal.Bytes(), fullCheck))
        std::abort();
    return 0;
}
