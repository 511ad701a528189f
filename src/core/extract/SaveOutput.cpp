#include "core/extract/SaveOutput.h"

#include "core/extract/ExtractMessages.h"
#include "core/extract/ExtractPaths.h"
#include "core/io/SafeFileWriter.h"

namespace tbdm {
namespace {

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
    WriteFileSafely(OutputPlaceFor(extractPath).path, outputBytes);
    return RecordFolderAndInstructions(extractPath, formName, registry);
}

Text SaveStreamedOutput(std::string_view extractPath, std::string_view formName, FileOutput& output,
    OutputFolderRegistry& registry)
{
    output.Commit();
    return RecordFolderAndInstructions(extractPath, formName, registry);
}

} // namespace tbdm
