#include "cli/CliOutput.h"

#include "app/report/Utf8Text.h"
#include "cli/ConsoleOutput.h"
#include "cli/TerminalText.h"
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

// On a terminal, the message with its control bytes shown; elsewhere as it is.
void WriteShown(std::ostream& stream, std::string_view message, std::string_view ending)
{
    if (IsTerminal(stream))
        WriteMessage(stream, VisibleControls(message), ending);
    else
        WriteMessage(stream, message, ending);
}

// A terminal reads UTF-8 as a Windows console reads UTF-16: each part of a message is shown
// as its characters, a value's Windows-1252 bytes too; elsewhere the exact bytes.
void WriteTextShown(std::ostream& stream, const Text& message, std::string_view ending)
{
    if (IsTerminal(stream))
        WriteMessage(stream, app::TextToUtf8(VisibleControls(message)), ending);
    else
        WriteMessage(stream, message.Bytes(), ending);
}

// A console is a terminal too: its escape sequences are as live as any other's.
void WriteToConsoleShown(std::ostream& stream, const Text& message)
{
    WriteToConsole(stream, IsTerminal(stream) ? VisibleControls(message) : message);
}

} // namespace

void PrintMessage(std::ostream& stream, const Text& message)
{
    if (IsConsole(stream))
        WriteToConsoleShown(stream, message);
    else
        WriteTextShown(stream, message, "");
}

void PrintMessage(std::ostream& stream, std::string_view message)
{
    if (IsConsole(stream))
        WriteToConsoleShown(stream, Text(message));
    else
        WriteShown(stream, message, "");
}

void PrintErrorBox(std::ostream& stream, std::string_view message)
{
    if (IsConsole(stream))
        WriteToConsoleShown(stream, Text(message).Append(ErrorBoxEnding(message)));
    else
        WriteShown(stream, message, ErrorBoxEnding(message));
}

void PrintErrorBox(std::ostream& stream, const UserError& error)
{
    if (IsConsole(stream))
        WriteToConsoleShown(stream, Text(error.Message()).Append(ErrorBoxEnding(error.what())));
    else
        WriteTextShown(stream, error.Message(), ErrorBoxEnding(error.what()));
}

void PrintReport(std::ostream& stream, std::string_view report)
{
    if (IsTerminal(stream))
        stream << VisibleControls(report);
    else
        stream << report;
}

int MisuseError(std::ostream& err, std::string_view reason)
{
    PrintReport(err, "tbdatamerge-cli: " + std::string(reason) + "\n");
    return kExitUsage;
}

} // namespace tbdm::cli
