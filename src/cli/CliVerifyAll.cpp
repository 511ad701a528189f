#include "cli/CliVerifyAll.h"

#include "app/report/ControlTotalsText.h"
#include "app/report/ReportFormats.h"
#include "cli/CliArguments.h"
#include "cli/CliOutput.h"
#include "cli/TerminalProgress.h"
#include "core/extract/ConversionRun.h"
#include "core/extract/ExtractMessages.h"
#include "core/extract/ExtractPaths.h"
#include "core/findings/FindingCatalogue.h"
#include "core/io/SafeFileWriter.h"
#include "core/messages/ProgramTexts.h"
#include "core/messages/UserError.h"

#include <algorithm>
#include <optional>
#include <string>

namespace tbdm::cli {

using app::kDefaultProblemLimit;
using app::ParseReportFormat;
using app::ReportFormat;

namespace {

struct FullReportOptions {
    ReportFormat format = ReportFormat::Text;
    FullCheckRequest request{kDefaultProblemLimit, {}};
    // The mildest severity that makes the run fail.
    Severity failOn = Severity::Error;
    std::optional<std::string_view> reportFile;
    // The control totals as a CSV table of their own: the CSV report stays one table of
    // problems, which a spreadsheet imports as it is.
    std::optional<std::string_view> totalsFile;
    std::optional<std::string_view> extract;
};

ArgumentError TakeFormat(std::string_view value, FullReportOptions& options)
{
    const auto format = ParseReportFormat(value);
    if (!format)
        return "unknown report format \"" + std::string(value) + "\" (text, json or csv)";
    options.format = *format;
    return std::nullopt;
}

ArgumentError TakeLimit(std::string_view value, FullReportOptions& options)
{
    const auto limit = ParseCount(value);
    if (!limit)
        return "--limit needs a whole number of 0 or more, not \"" + std::string(value) + "\"";
    options.request.problemLimit = *limit;
    return std::nullopt;
}

ArgumentError TakeFailOn(std::string_view value, FullReportOptions& options)
{
    const auto severity = ParseSeverity(value);
    if (!severity || *severity == Severity::Error)
        return "--fail-on takes warning or notice, not \"" + std::string(value) + "\"";
    options.failOn = *severity;
    return std::nullopt;
}

// Codes separated by commas; an error cannot be accepted, since the extract would not convert.
ArgumentError TakeIgnore(std::string_view value, FullReportOptions& options)
{
    for (std::size_t begin = 0; begin <= value.size();) {
        const std::size_t end = std::min(value.find(',', begin), value.size());
        const std::string_view code = value.substr(begin, end - begin);
        const auto kind = FindProblemCode(code);
        if (!kind)
            return "unknown problem code \"" + std::string(code)
                + "\" (tbdatamerge-cli explain --all lists them)";
        if (SeverityOf(*kind) == Severity::Error)
            return "--ignore takes warnings and notices; \"" + std::string(code) + "\" is an error";
        options.request.ignored[static_cast<std::size_t>(*kind)] = true;
        begin = end + 1;
    }
    return std::nullopt;
}

// Failure when any finding is at least as grave as asked.
int ExitCodeOf(const ProblemReport& report, Severity failOn)
{
    for (std::size_t severity = 0; severity <= static_cast<std::size_t>(failOn); ++severity) {
        if (report.bySeverity[severity] > 0)
            return kExitFailure;
    }
    return kExitOk;
}

// The options in any order around the one extract; the error text when they do not fit.
ArgumentError ReadOptions(std::span<const std::string_view> args, FullReportOptions& options)
{
    const Option known[] = {
        // Chose this command; nothing more to take.
        {"--all", OptionValue::None, [](std::string_view) { return ArgumentError(); }},
        {"--format", OptionValue::Any, [&](std::string_view value) { return TakeFormat(value, options); }},
        {"--limit", OptionValue::Any, [&](std::string_view value) { return TakeLimit(value, options); }},
        {"--fail-on", OptionValue::Any, [&](std::string_view value) { return TakeFailOn(value, options); }},
        {"--ignore", OptionValue::Any, [&](std::string_view value) { return TakeIgnore(value, options); }},
        Keeping("-o", OptionValue::Any, options.reportFile),
        Keeping("--totals", OptionValue::Any, options.totalsFile),
    };
    const auto takeExtract = [&](std::string_view arg) -> ArgumentError {
        if (arg.starts_with("-") || arg.empty() || options.extract)
            return "unexpected argument \"" + std::string(arg) + "\"";
        options.extract = arg;
        return std::nullopt;
    };
    if (ArgumentError error = ParseArguments(args, {known, takeExtract}))
        return error;
    if (!options.extract)
        return std::string("verify --all needs an extract");
    return std::nullopt;
}

// Whether a file asked for would overwrite the extract; said on err.
bool WritesOverExtract(const FullReportOptions& options, const std::string& path, std::ostream& err)
{
    for (const std::optional<std::string_view>& file : {options.reportFile, options.totalsFile}) {
        if (file && IsSameFile(MakeAbsolute(*file), path)) {
            PrintMessage(err, ErrorBoxText(ReportOverExtractMessage(path)));
            return true;
        }
    }
    return false;
}

// Writes bytes to the file the option names; false, said on err, when it cannot.
bool WriteReportFile(std::string_view file, const std::string& bytes, std::ostream& err)
{
    try {
        WriteFileSafely(MakeAbsolute(file), bytes);
    } catch (const UserError& error) {
        PrintMessage(err, ErrorBoxText(error.Message()));
        return false;
    }
    return true;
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

int RunVerifyAll(std::span<const std::string_view> verifyArgs, const CliOptions& runOptions,
    std::ostream& out, std::ostream& err)
{
    FullReportOptions options;
    if (const ArgumentError error = ReadOptions(verifyArgs, options))
        return MisuseError(err, *error);
    const std::string path = MakeAbsolute(*options.extract);
    if (WritesOverExtract(options, path, err))
        return kExitFailure;
    const SystemClock clock;
    TerminalProgress progress(err, runOptions.progressLine);
    const ProblemReport report
        = CheckWholeExtract(path, progress, ConversionSettingsFor(runOptions, clock), options.request);
    progress.Clear();
    const std::string bytes = FormatReport(report, options.format);
    if (!options.reportFile)
        PrintReport(out, bytes);
    else if (!WriteReportFile(*options.reportFile, bytes, err))
        return kExitFailure;
    if (options.totalsFile
        && !WriteReportFile(*options.totalsFile, app::ControlTotalsCsv(report.totals), err))
        return kExitFailure;
    // A CSV file has no place of its own to say that it lists only some of the problems.
    if (options.format == ReportFormat::Csv && report.Partial()) {
        err << "tbdatamerge-cli: partial report: the first " << report.problems.size() << " of "
            << report.problemCount << " problems are listed\n";
    }
    return ExitCodeOf(report, options.failOn);
}

} // namespace tbdm::cli
