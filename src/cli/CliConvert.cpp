/*
 * Runs the verify and convert commands. RunGuarded makes the path absolute and reports a missing
 * extract the way the desktop program does. It then runs the body, turning a UserError into an
 * error box and the failure code. verify converts into a discarding output and prints the summary;
 * convert converts, saves and prints the import instructions. Both clear their progress line on
 * err before printing on out.
 */
#include "cli/CliConvert.h"

#include "cli/CliOutput.h"
#include "cli/CliUsage.h"
#include "cli/TerminalProgress.h"
#include "core/extract/ConversionRun.h"
#include "core/extract/ConvertAndSave.h"
#include "core/extract/ExtractMessages.h"
#include "core/extract/ExtractPaths.h"
#include "core/extract/SaveOutput.h"
#include "core/messages/ProgramTexts.h"
#include "core/messages/UserError.h"

#include <functional>

namespace tbdm::cli {
namespace {

// What the desktop program would show before it even reads the file.
bool ExtractExists(const std::string& path, std::ostream& err)
{
    if (ExtractFileExists(path))
        return true;
    // Names the desktop program's file in the message, as that program would.
    PrintMessage(err, MissingExtractText(path, kDesktopProgramFileName));
    return false;
}

int RunGuarded(
    std::string_view extract, std::ostream& err, const std::function<void(const std::string&)>& run)
{
    const std::string path = MakeAbsolute(extract);
    if (!ExtractExists(path, err))
        return kExitFailure;
    try {
        run(path);
    } catch (const UserError& error) {
        // Only a UserError is handled here; other exceptions go on to RunCli.
        PrintErrorBox(err, error);
        return kExitFailure;
    }
    return kExitOk;
}

bool IsOneExtract(std::span<const std::string_view> args)
{
    // An empty argument counts as no extract and gives the usage error.
    return args.size() == 1 && !args[0].empty();
}

} // namespace

int VerifyExtract(std::string_view extract, const CliOptions& options, std::ostream& out, std::ostream& err)
{
    return RunGuarded(extract, err, [&](const std::string& path) {
        const SystemClock clock;
        // Output is discarded, so verify runs the same conversion as convert but writes no file.
        DiscardOutput output;
        TerminalProgress progress(err, options.progressLine);
        const ConversionResult result
            = ConvertExtract(path, output, progress, ConversionSettingsFor(options, clock));
        // Cleared first so that the summary is not mixed with the progress line when out and err
        // share a terminal.
        progress.Clear();
        PrintMessage(out, VerificationSummaryText(path, result.formName, result.recordCount));
    });
}

int RunVerify(
    std::span<const std::string_view> args, const CliOptions& options, std::ostream& out, std::ostream& err)
{
    if (!IsOneExtract(args))
        return UsageError(err);
    return VerifyExtract(args[0], options, out, err);
}

int RunConvert(
    std::span<const std::string_view> args, const CliOptions& options, std::ostream& out, std::ostream& err)
{
    if (!IsOneExtract(args))
        return UsageError(err);
    return RunGuarded(args[0], err, [&](const std::string& path) {
        const SystemClock clock;
        TerminalProgress progress(err, options.progressLine);
        // The registry is made before the run, because ConvertAndSave converts and saves in one
        // step.
        const auto registry = MakeUserRegistry();
        const Text instructions
            = ConvertAndSave(path, progress, ConversionSettingsFor(options, clock), *registry);
        progress.Clear();
        PrintMessage(out, instructions);
    });
}

} // namespace tbdm::cli
