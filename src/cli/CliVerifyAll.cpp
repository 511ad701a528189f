#include "cli/CliVerifyAll.h"

#include "app/report/ReportFormats.h"
#include "cli/Cli.h"
#include "cli/CliConvert.h"
#include "cli/CliNumbers.h"
#include "cli/TerminalProgress.h"
#include "core/extract/ConversionRun.h"
#include "core/extract/ExtractPaths.h"
#include "core/io/SafeFileWriter.h"
#include "core/messages/ProgramTexts.h"
#include "core/messages/UserError.h"

#include <optional>
#include <string>

namespace tbdm::cli {

using app::kDefaultProblemLimit;
using app::ParseReportFormat;
using app::ReportFormat;

namespace {

struct FullReportOptions {
    ReportFormat format = ReportFormat::Text;
    std::size_t limit = kDefaultProblemLimit;
    std::optional<std::string_view> reportFile;
    std::optional<std::string_view> extract;
};

// The options in any order around the one extract; the error text when they do not fit.
std::optional<std::string> ParseOptions(std::span<const std::string_view> args, FullReportOptions& options)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const bool takesValue = arg == "--format" || arg == "--limit" || arg == "-o";
        if (takesValue && i + 1 == args.size())
            return std::string(arg) + " needs a value";
        if (arg == "--all")
            continue;
        if (arg == "--format") {
            const auto format = ParseReportFormat(args[++i]);
            if (!format)
                return "unknown report format \"" + std::string(args[i]) + "\" (text, json or csv)";
            options.format = *format;
        } else if (arg == "--limit") {
            const auto limit = ParseCount(args[++i]);
            if (!limit)
                return "--limit needs a whole number of 0 or more, not \"" + std::string(args[i]) + "\"";
            options.limit = *limit;
        } else if (arg == "-o") {
            options.reportFile = args[++i];
        } else if (arg.starts_with("-") || arg.empty() || options.extract) {
            return "unexpected argument \"" + std::string(arg) + "\"";
        } else {
            options.extract = arg;
        }
    }
    if (!options.extract)
        return std::string("verify --all needs an extract");
    return std::nullopt;
}

} // namespace

bool AsksForFullReport(std::span<const std::string_view> verifyArgs)
{
    for (const std::string_view arg : verifyArgs) {
        if (arg == "--all")
            return true;
    }
    return false;
}

int RunVerifyAll(std::span<const std::string_view> verifyArgs, std::ostream& out, std::ostream& err,
    ProgressLine progressLine)
{
    FullReportOptions options;
    if (const auto error = ParseOptions(verifyArgs, options)) {
        err << "tbdatamerge-cli: " << *error << '\n';
        return kExitUsage;
    }
    const std::string path = MakeAbsolute(*options.extract);
    const SystemClock clock;
    TerminalProgress progress(err, progressLine);
    const ProblemReport report
        = CheckWholeExtract(path, progress, CliConversionSettings(clock), options.limit);
    progress.Clear();
    const std::string bytes = FormatReport(report, options.format);
    if (!options.reportFile) {
        out << bytes;
    } else {
        try {
            WriteFileSafely(MakeAbsolute(*options.reportFile), bytes);
        } catch (const UserError& error) {
            PrintMessage(err, ErrorBoxText(error.Message()));
            return kExitFailure;
        }
    }
    // A CSV file has no place of its own to say that it lists only some of the problems.
    if (options.format == ReportFormat::Csv && report.Partial()) {
        err << "tbdatamerge-cli: partial report: the first " << report.problems.size() << " of "
            << report.problemCount << " problems are listed\n";
    }
    return report.Valid() ? kExitOk : kExitFailure;
}

} // namespace tbdm::cli
