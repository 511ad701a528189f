#include "Cli.h"

#include "CliCommands.h"
#include "CliConvert.h"
#include "CliImport.h"
#include "ConsoleOutput.h"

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
      "  convert EXTRACT                     convert an extract and save the output for Tabrix\n"
      "  import FORM DATA.csv [OPTIONS]      write an extract from a CSV file with a header row;\n"
      "                                      a header is a field label or #INDEX\n"
      "    -o EXTRACT                        the extract to write (default: DATA.txt beside it)\n"
      "    --delimiter ,|;|tab               the CSV's delimiter (default: from the header row)\n"
      "    --encoding utf-8|windows-1252     the CSV's encoding (default: UTF-8 when it is)\n"
      "    --map MAPFILE                     a CSV of two columns, header and field label\n"
      "    --ignore-unknown                  skip columns that name no field\n"
      "    --verify                          verify the extract once it is written\n"
      "  --help                              show this text\n"
      "  --version                           show the version\n";

int UsageError(std::ostream& err)
{
    err << kUsage;
    return kExitUsage;
}

void PrintBytes(std::ostream& stream, std::string_view message)
{
    std::string text;
    text.reserve(message.size() + 1);
    for (std::size_t i = 0; i < message.size(); ++i) {
        if (message[i] == '\r' && i + 1 < message.size() && message[i + 1] == '\n') {
            text.push_back('\n');
            ++i;
        } else {
            text.push_back(message[i]);
        }
    }
    text.push_back('\n');
    stream << text;
}

} // namespace

void PrintMessage(std::ostream& stream, const Text& message)
{
    if (!WriteToConsole(stream, message))
        PrintBytes(stream, message.Bytes());
}

void PrintMessage(std::ostream& stream, std::string_view message)
{
    PrintMessage(stream, Text(message));
}

int RunCli(std::span<const std::string_view> args, std::ostream& out, std::ostream& err, bool showProgress)
{
    if (args.empty())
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
    if ((command == "verify" || command == "convert") && rest.size() == 1 && !rest[0].empty())
        return command == "verify" ? RunVerify(rest[0], out, err, showProgress)
                                   : RunConvert(rest[0], out, err, showProgress);
    if (command == "import")
        return RunImport(rest, out, err, showProgress);
    return UsageError(err);
}

} // namespace tbdm::cli
