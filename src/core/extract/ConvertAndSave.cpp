/*
 * Runs one conversion that streams into a file output placed beside the extract, then saves it
 * under the form name the run found.
 */
#include "core/extract/ConvertAndSave.h"

#include "core/extract/ExtractPaths.h"
#include "core/extract/SaveOutput.h"

namespace tbdm {

Text ConvertAndSave(const std::string& extractPath, ConversionObserver& observer,
    const ConversionSettings& settings, OutputFolderRegistry& registry)
{
    FileOutput output(OutputPlaceFor(extractPath).path);
    const ConversionResult result = ConvertExtract(extractPath, output, observer, settings);
    // Reached only when ConvertExtract returned; any throw there skips the save.
    return SaveStreamedOutput(extractPath, result.formName, output, registry);
}

} // namespace tbdm
