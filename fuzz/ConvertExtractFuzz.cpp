// Any bytes as an extract: the conversion must end with output or with a message, never crash,
// hang or read outside its buffers, and the size of the read buffer must never change the
// outcome. A small buffer, varied with the input, makes lines and line breaks straddle buffer
// boundaries; its result is compared with that of the normal buffer. The bytes are read from
// memory through the same reading code as a file, and the output buffers live across runs.
#include "extract/ConversionRun.h"
#include "support/FixedClock.h"
#include "texts/UserError.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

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

// The output, or the message the run ended with, into outcome.
void Outcome(const std::uint8_t* data, std::size_t size, std::size_t readBufferSize, ReusedOutput& outcome)
{
    static const tbdm::FixedClock clock(2016);
    outcome.Bytes().clear();
    // fmemopen wants at least one byte; a lone NUL ends the text at once, as no bytes would.
    static char empty = '\0';
    std::FILE* file = size > 0 ? fmemopen(const_cast<std::uint8_t*>(data), size, "rb") : fmemopen(&empty, 1, "rb");
    if (!file)
        std::abort();
    tbdm::ConversionObserver quiet;
    tbdm::ConversionSettings settings{tbdm::RegionalSettings{}, &clock};
    settings.readBufferSize = readBufferSize;
    try {
        tbdm::ConvertOpenExtract({file, size, "/fuzz/extract.txt"}, outcome, quiet, settings);
    } catch (const tbdm::UserError& error) {
        outcome.Bytes().assign("error: ").append(error.what());
    }
    std::fclose(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ReusedOutput small;
    static ReusedOutput normal;
    Outcome(data, size, 1 + (size % 67), small);
    Outcome(data, size, tbdm::ConversionSettings{}.readBufferSize, normal);
    if (small.Bytes() != normal.Bytes())
        std::abort();
    return 0;
}
