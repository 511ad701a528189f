#pragma once

#include "core/extract/OutputFolderRegistry.h"
#include "core/extract/OutputSink.h"

#include <string>
#include <string_view>

namespace tbdm {

// Writes the converted output beside the extract, records its folder for Tabrix, and
// returns the import instructions to show. A failure at one step leaves the earlier ones
// done and skips the later ones.
Text SaveOutput(std::string_view extractPath, std::string_view formName, std::string_view outputBytes,
    OutputFolderRegistry& registry);

// The same for output already streamed into the file of OutputPlaceFor(extractPath).
Text SaveStreamedOutput(std::string_view extractPath, std::string_view formName, FileOutput& output,
    OutputFolderRegistry& registry);

} // namespace tbdm
