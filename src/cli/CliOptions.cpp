/*
 * Turns the run's options into conversion settings: default regional settings, the given clock,
 * and --threads only when above 0.
 */
#include "cli/CliOptions.h"

namespace tbdm::cli {

ConversionSettings ConversionSettingsFor(const CliOptions& options, const Clock& clock)
{
    ConversionSettings settings{RegionalSettings{}, clock};
    if (options.threads > 0)
        settings.threads = options.threads;
    return settings;
}

} // namespace tbdm::cli
