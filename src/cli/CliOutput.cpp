#include "cli/CliOutput.h"

#include "cli/ConsoleOutput.h"
#include "core/messages/ProgramTexts.h"

namespace tbdm::cli {
namespace {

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

int MisuseError(std::ostream& err, std::string_view reason)
{
    err << "tbdatamerge-cli: " << reason << '\n';
    return kExitUsage;
}

} // namespace tbdm::cli
