#include "cli/Cli.h"

#include "cli/CliCommands.h"
#include "cli/CliConvert.h"
#include "cli/CliImport.h"
#include "cli/CliNumbers.h"
#include "cli/CliVerifyAll.h"
#include "cli/ConsoleOutput.h"
#include "core/messages/ProgramTexts.h"

#include <optional>
#include <string>

namespace tbdm::cli {
namespace {

constexpr std::string_view kUsage
    = "Usage: tbdatamerge-cli COMMAND [ARGUMENTS]\n"
      "\n"
      "Commands:\n"
      "  forms                               list the forms the template builder offers\n"
      "  fields FORM                         list a form's fields: index, type code, label\n"
      "  template FORM SELECTION [-o FILE]   write a data extract template\n"
      "                                      SELECTION: all, or indices and ranges (0,2,5-9)\n"
      "  verify EXTRACT                      check and convert an extract, write nothing\n"
      "  verify --all [--format text|json|csv] [--limit N] [-o REPORT] EXTRACT\n"
      "                                      list every problem of an extract (up to N, 1000)\n"
      "  convert EXTRACT                     convert an extract and save the output for Tabrix\n"
      "  import FORM DATA.csv [OPTIONS]      write an extract from a CSV file with a header row;\n"
      "                                      a header is a field label or #INDEX\n"
      "    -o EXTRACT                        the extract to write (default: DATA.txt beside it)\n"
      "    --delimiter ,|;|tab               the CSV's delimiter (default: from the header row)\n"
      "    --encoding utf-8|windows-1252     the CSV's encoding (default: UTF-8 when it is)\n"
      "    --map MAPFILE                     a CSV of two columns, header and field label\n"
      "    --ignore-unknown                  skip columns that name no field\n"
      "    --verify                          verify the extract once it is written\n"
      "  --threads N                         before a command: check and convert on N threads\n"
      "                                      (default: one per core)\n"
      "  --help                              show this text\n"
      "  --version                           show the version\n";

int UsageError(std::ostream& err)
{
    err << kUsage;
    return kExitUsage;
}

// The message with CR LF as newlines, then ending and a newline. Written piece by piece: a
// message may quote a line of any length.
void WriteMessage(std::ostream& stream, std::string_view message, std::string_view ending)
{
    std::size_t crLf;
    while ((crLf = message.find("\r\n")) != std::string_view::npos) {
        stream.write(message.data(), static_cast<std::streamsize>(crLf)).put('\n');
        message.remove_prefix(crLf + 2);
    }
    stream.write(message.data(), static_cast<std::streamsize>(message.size()));
    stream.write(ending.data(), static_cast<std::streamsize>(ending.size())).put('\n');
}

} // namespace

void PrintMessage(std::ostream& stream, const Text& message)
{
    if (IsConsole(stream))
        WriteToConsole(stream, message);
    else
        WriteMessage(stream, message.Bytes(), "");
}

void PrintMessage(std::ostream& stream, std::string_view message)
{
    if (IsConsole(stream))
        WriteToConsole(stream, Text(message));
    else
        WriteMessage(stream, message, "");
}

void PrintErrorBox(std::ostream& stream, std::string_view message)
{
    if (IsConsole(stream))
        WriteToConsole(stream, Text(message).Append(ErrorBoxEnding(message)));
    else
        WriteMessage(stream, message, ErrorBoxEnding(message));
}

void PrintErrorBox(std::ostream& stream, const UserError& error)
{
    if (IsConsole(stream))
        WriteToConsole(stream, Text(error.Message()).Append(ErrorBoxEnding(error.what())));
    else
        WriteMessage(stream, error.what(), ErrorBoxEnding(error.what()));
}

namespace {

constexpr std::size_t kMostThreads = 256;

// "--threads N" in front of a command; false when N is no number from 1 to kMostThreads.
bool TakeThreadsOption(std::span<const std::string_view>& args)
{
    UseThreads(0);
    if (args.empty() || args.front() != "--threads")
        return true;
    if (args.size() < 2)
        return false;
    const std::optional<std::size_t> threads = ParseCount(args[1]);
    if (!threads || *threads == 0 || *threads > kMostThreads)
        return false;
    UseThreads(*threads);
    args = args.subspan(2);
    return true;
}

int RunCommand(
    std::span<const std::string_view> args, std::ostream& out, std::ostream& err, ProgressLine progressLine)
{
    if (!TakeThreadsOption(args) || args.empty())
        return UsageError(err);
    const std::string_view command = args.front();
    const auto rest = args.subspan(1);
    if (command == "--help" && rest.empty()) {
        out << kUsage;
        return kExitOk;
    }
    if (command == "--version" && rest.empty()) {
        out << "tbdatamerge-cli " << TBDM_VERSION << '\n';
        return kExitOk;
    }
    if (command == "forms" && rest.empty())
        return RunForms(out);
    if (command == "fields" && rest.size() == 1)
        return RunFields(rest[0], out, err);
    if (command == "template" && rest.size() == 2)
        return RunTemplate(rest[0], rest[1], std::nullopt, out, err);
    if (command == "template" && rest.size() == 4 && rest[2] == "-o")
        return RunTemplate(rest[0], rest[1], rest[3], out, err);
    if (command == "verify" && AsksForFullReport(rest))
        return RunVerifyAll(rest, out, err, progressLine);
    if ((command == "verify" || command == "convert") && rest.size() == 1 && !rest[0].empty())
        return command == "verify" ? RunVerify(rest[0], out, err, progressLine)
                                   : RunConvert(rest[0], out, err, progressLine);
    if (command == "import")
        return RunImport(rest, out, err, progressLine);
    return UsageError(err);
}

} // namespace

int RunCli(
    std::span<const std::string_view> args, std::ostream& out, std::ostream& err, ProgressLine progressLine)
{
    // Whatever goes wrong reaches the person as a message, never as an abort.
    try {
        return RunCommand(args, out, err, progressLine);
    } catch (const std::exception& error) {
        PrintErrorBox(err, FailureMessage(error));
    } catch (...) {
        PrintErrorBox(err, FailureMessage());
    }
    return kExitFailure;
}

} // namespace tbdm::cli
