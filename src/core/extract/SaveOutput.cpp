#include "core/extract/SaveOutput.h"

#include "core/extract/ExtractMessages.h"
#include "core/extract/ExtractPaths.h"
#include "core/io/SafeFileWriter.h"
#include "core/messages/UserError.h"

namespace tbdm {
namespace {

// The output's name differs from the extract's, but a link in its place would have the output
// replace the extract it was made from.
std::string OutputPathApartFromExtract(std::string_view extractPath)
{
    std::string outputPath = OutputPlaceFor(extractPath).path;
    if (IsSameFile(outputPath, extractPath))
        throw UserError(CannotCreateFileMessage(outputPath, kOutputIsExtractText));
    return outputPath;
}

Text RecordFolderAndInstructions(
    std::string_view extractPath, std::string_view formName, OutputFolderRegistry& registry)
{
    registry.SetTextDirectory(OutputPlaceFor(extractPath).folder);
    return ImportInstructionsText(extractPath, formName);
}

} // namespace

Text SaveOutput(std::string_view extractPath, std::string_view formName, std::string_view outputBytes,
    OutputFolderRegistry& registry)
{
    WriteFileSafely(OutputPathApartFromExtract(extractPath), outputBytes);
    return RecordFolderAndInstructions(extractPath, formName, registry);
}

Text SaveStreamedOutput(std::string_view extractPath, std::string_view formName, FileOutput& output,
    OutputFolderRegistry& registry)
{
    OutputPathApartFromExtract(extractPath);
    output.Commit();
    return RecordFolderAndInstructions(extractPath, formName, registry);
}

} // namespace tbdm
