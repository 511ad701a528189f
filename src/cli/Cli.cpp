/*
 * Entry point of the headless tool. RunCli sets up the options and a notice for lock waits.
 * RunCommand then reads the tool's own options, picks the command by exact name from a fixed
 * table, and hands it the remaining arguments. Each command returns its exit code. Any exception
 * that escapes a command is printed as an error box and becomes the failure code.
 */
#include "cli/Cli.h"

#include "cli/CliArguments.h"
#include "cli/CliCommands.h"
#include "cli/CliConvert.h"
#include "cli/CliExplain.h"
#include "cli/CliImport.h"
#include "cli/CliOptions.h"
#include "cli/CliOutput.h"
#include "cli/CliUsage.h"
#include "cli/CliVerifyAll.h"
#include "core/io/LockWait.h"
#include "core/messages/ProgramTexts.h"

#include <optional>
#include <string>
#include <vector>

namespace tbdm::cli {
namespace {

using CommandFunction = int (*)(
    std::span<const std::string_view> args, const CliOptions& options, std::ostream& out, std::ostream& err);

int RunHelp(std::span<const std::string_view> args, const CliOptions&, std::ostream& out, std::ostream& err)
{
    // Takes nothing after its name; any extra argument gives the usage error.
    if (!args.empty())
        return UsageError(err);
    out << UsageText();
    return kExitOk;
}

int RunVersion(
    std::span<const std::string_view> args, const CliOptions&, std::ostream& out, std::ostream& err)
{
    if (!args.empty())
        return UsageError(err);
    out << "tbdatamerge-cli " << TBDM_VERSION << '\n';
    return kExitOk;
}

int RunVerifyCommand(
    std::span<const std::string_view> args, const CliOptions& options, std::ostream& out, std::ostream& err)
{
    // verify has two forms, chosen by whether the arguments ask for the full report.
    return AsksForFullReport(args) ? RunVerifyAll(args, options, out, err)
                                   : RunVerify(args, options, out, err);
}

struct Command {
    std::string_view name;
    CommandFunction run;
};

// Searched in order with exact, case-sensitive matches. --help and --version are looked up like
// any command, so they must come after the tool's options.
constexpr Command kCommands[] = {
    {"--help", RunHelp},
    {"--version", RunVersion},
    {"forms", RunForms},
    {"fields", RunFields},
    {"template", RunTemplate},
    {"verify", RunVerifyCommand},
    {"convert", RunConvert},
    {"import", RunImport},
    {"explain", RunExplain},
};

// Upper bound on --threads.
constexpr std::size_t kMostThreads = 256;

ArgumentError TakeThreads(std::string_view value, CliOptions& options)
{
    const std::optional<std::size_t> threads = ParseCount(value);
    // A value taken here is never 0, so a nonzero count means the option came before. For example,
    // "--threads 4 --threads x" reports that it is given twice, not a bad number.
    if (options.threads != 0)
        return std::string("--threads is given twice");
    if (!threads || *threads == 0 || *threads > kMostThreads)
        return "--threads takes a number from 1 to " + std::to_string(kMostThreads);
    options.threads = *threads;
    return std::nullopt;
}

// The tool's own options in front of the command, then the command's name and its arguments.
int RunCommand(
    std::span<const std::string_view> args, CliOptions options, std::ostream& out, std::ostream& err)
{
    // options is this call's own copy, so what the lambda sets reaches only the command run from
    // here.
    const Option toolOptions[] = {
        {"--threads", OptionValue::Any, [&](std::string_view value) { return TakeThreads(value, options); }},
    };
    std::vector<std::string_view> command;
    // With BeforeOperands, the first non-option and everything after it arrive here unchanged. A
    // command's own options, such as -o, therefore stay in command.
    const auto takeCommand = [&](std::string_view arg) {
        command.push_back(arg);
        return ArgumentError();
    };
    if (const ArgumentError error
        = ParseArguments(args, {toolOptions, takeCommand, OptionPlace::BeforeOperands}))
        return MisuseError(err, *error);
    // Tool options alone, or no arguments at all, give the usage error.
    if (command.empty())
        return UsageError(err);
    for (const Command& known : kCommands) {
        if (known.name == command.front())
            return known.run(std::span(command).subspan(1), options, out, err);
    }
    return UsageError(err);
}

} // namespace

int RunCli(
    std::span<const std::string_view> args, std::ostream& out, std::ostream& err, ProgressLine progressLine)
{
    // Whatever goes wrong reaches the person as a message, never as an abort.
    CliOptions options;
    options.progressLine = progressLine;
    // A run that waits for another program says so, rather than seem to hang.
    const ScopedWaitObserver waits([&err](const Text& notice) {
        PrintMessage(err, notice);
        err.flush();
    });
    try {
        return RunCommand(args, options, out, err);
    } catch (const std::exception& error) {
        // Errors of any kind become a printed box and the failure code, never an abort.
        PrintErrorBox(err, FailureMessage(error));
    } catch (...) {
        PrintErrorBox(err, FailureMessage());
    }
    return kExitFailure;
}

} // namespace tbdm::cli
