#pragma once

#include "cli/ProgressLine.h"
#include "core/extract/ConversionRun.h"

#include <cstddef>

namespace tbdm::cli {

// What holds for every command of one run of the tool, read by the dispatcher from the tool's
// own options and from where its output goes.
struct CliOptions {
    // The threads every conversion and check uses (--threads); 0 for one per core.
    std::size_t threads = 0;
    ProgressLine progressLine = ProgressLine::Hidden;
};

// The settings a conversion or a check of this run works with.
ConversionSettings ConversionSettingsFor(const CliOptions& options, const Clock& clock);

} // namespace tbdm::cli
