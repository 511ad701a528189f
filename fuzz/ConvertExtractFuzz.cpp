// Any bytes as an extract: the conversion must end with output or with a message, never crash,
// hang or read outside its buffers. The buffer size varies with the input so that lines and
// line breaks straddle buffer boundaries.
#include "app/UserError.h"
#include "extract/ConversionRun.h"
#include "support/FixedClock.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

std::string TemporaryPath()
{
    // In the folder the fuzzer runs in, which the fuzz script removes afterwards.
    return "fuzz-input-" + std::to_string(getpid()) + ".txt";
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

    tbdm::FixedClock clock(2016);
    tbdm::MemoryOutput output;
    tbdm::ConversionObserver quiet;
    tbdm::ConversionSettings settings{tbdm::RegionalSettings{}, &clock};
    settings.readBufferSize = 1 + (size % 17);
    try {
        tbdm::ConvertExtract(path, output, quiet, settings);
    } catch (const tbdm::UserError&) {
    }
    return 0;
}
