#pragma once

#include "core/extract/ConversionRun.h"
#include "core/extract/OutputFolderRegistry.h"
#include "core/messages/Text.h"

#include <string>

namespace tbdm {

// The unattended conversion that the command line and the desktop's command-line mode share:
// the extract streams straight into the output's temporary file; only when all of it passed
// is the output replaced, then its folder recorded, then the import instructions returned.
// The first failure throws UserError and skips every later step.
Text ConvertAndSave(const std::string& extractPath, ConversionObserver& observer,
    const ConversionSettings& settings, OutputFolderRegistry& registry);

} // namespace tbdm
