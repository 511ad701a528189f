#include "cli/CliConvert.h"

#include "cli/Cli.h"
#include "cli/TerminalProgress.h"
#include "core/extract/ConversionRun.h"
#include "core/extract/ConvertAndSave.h"
#include "core/extract/ExtractMessages.h"
#include "core/extract/ExtractPaths.h"
#include "core/extract/SaveOutput.h"
#include "core/io/Utf8Path.h"
#include "core/messages/ProgramTexts.h"
#include "core/messages/UserError.h"

#include <filesystem>
#include <functional>

namespace tbdm::cli {
namespace {

std::size_t g_threads = 0;

// What the desktop program would show before it even reads the file.
bool ExtractExists(const std::string& path, std::ostream& err)
{
    std::error_code ignored;
    if (std::filesystem::is_regular_file(PathFromUtf8(path), ignored))
        return true;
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
        PrintErrorBox(err, error);
        return kExitFailure;
    }
    return kExitOk;
}

} // namespace

void UseThreads(std::size_t threads)
{
    g_threads = threads;
}

ConversionSettings CliConversionSettings(const Clock& clock)
{
    ConversionSettings settings{RegionalSettings{}, clock};
    if (g_threads > 0)
        settings.threads = g_threads;
    return settings;
}

int RunVerify(std::string_view extract, std::ostream& out, std::ostream& err, ProgressLine progressLine)
{
    return RunGuarded(extract, err, [&](const std::string& path) {
        const SystemClock clock;
        DiscardOutput output;
        TerminalProgress progress(err, progressLine);
        const ConversionResult result = ConvertExtract(path, output, progress, CliConversionSettings(clock));
        progress.Clear();
        PrintMessage(out, VerificationSummaryText(path, result.formName, result.recordCount));
    });
}

int RunConvert(std::string_view extract, std::ostream& out, std::ostream& err, ProgressLine progressLine)
{
    return RunGuarded(extract, err, [&](const std::string& path) {
        const SystemClock clock;
        TerminalProgress progress(err, progressLine);
        const auto registry = MakeUserRegistry();
        const Text instructions = ConvertAndSave(path, progress, CliConversionSettings(clock), *registry);
        progress.Clear();
        PrintMessage(out, instructions);
    });
}

} // namespace tbdm::cli
