// Any bytes as a CSV file imported for one form: the import must end with an extract or with a
// message, never crash, hang or read outside its buffers, and the size of the read buffer must
// never change the outcome. A small buffer, varied with the input, makes cells, quotes and line
// breaks straddle buffer boundaries; its result is compared with that of the normal buffer.
#include "core/csv/CsvImport.h"
#include "core/messages/UserError.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

// In the folder the fuzzer runs in, which the fuzz script removes afterwards.
std::string TemporaryPath(const char* extension)
{
    return "fuzz-csv-" + std::to_string(getpid()) + extension;
}

// The extract, or the message the import ended with.
std::string Outcome(const tbdm::CsvImportRequest& request)
{
    std::remove(request.extractPath.c_str());
    try {
        tbdm::ImportCsv(request);
    } catch (const tbdm::UserError& error) {
        return std::string("error: ") + error.what();
    }
    std::ifstream extract(request.extractPath, std::ios::binary);
    return "extract: "
        + std::string(std::istreambuf_iterator<char>(extract), std::istreambuf_iterator<char>());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string csvPath = TemporaryPath(".csv");
    std::FILE* file = std::fopen(csvPath.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    tbdm::CsvImportRequest request;
    request.formNumber = 20; // 1099-MISC, the form of the seed files
    request.csvPath = csvPath;
    request.extractPath = TemporaryPath(".txt");
    request.unknownColumns = tbdm::UnknownColumns::Skip;
    const std::string normal = Outcome(request);
    request.readBufferSize = 1 + (size % 67);
    if (Outcome(request) != normal)
        std::abort();
    return 0;
}
