// Any bytes as an extract: the conversion must end with output or with a message, never crash,
// hang or read outside its buffers, and the size of the read buffer must never change the
// outcome. A small buffer, varied with the input, makes lines and line breaks straddle buffer
// boundaries; its result is compared with that of the normal buffer.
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = TemporaryPath();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    if (Outcome(path, 1 + (size % 67)) != Outcome(path, tbdm::ConversionSettings{}.readBufferSize))
        std::abort();
    return 0;
}
