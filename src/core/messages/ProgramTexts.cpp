/*
 * Builds the texts the front ends share: error box messages with a closing period, the text given
 * for a failure, and the usage text for a missing extract. The Text overload of ErrorBoxText asks
 * the string overload whether it would lengthen the bytes, so both decide the period the same way.
 */
#include "core/messages/ProgramTexts.h"

#include <new>

namespace tbdm {

std::string ErrorBoxText(std::string_view message)
{
    std::string text(message);
    return text.append(ErrorBoxEnding(message));
}

std::string_view ErrorBoxEnding(std::string_view message)
{
    // Compares as unsigned so that bytes of 0x80 and above count as above '.' and get a period;
    // "Done!" ends in '!' (0x21), below '.', so nothing is added.
    const bool addsPeriod
        = !message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.');
    return addsPeriod ? "." : "";
}

std::string FailureMessage(const std::exception& error)
{
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return "Out of memory";
    return error.what();
}

std::string FailureMessage()
{
    return "Unexpected error";
}

Text ErrorBoxText(const Text& message)
{
    const std::string bytes = message.Bytes();
    Text text(message);
    if (ErrorBoxText(bytes).size() != bytes.size())
        text.Append(".");
    return text;
}

Text MissingExtractText(std::string_view extractPath, std::string_view programFileName)
{
    Text text("Failed to open data extract:");
    text.Append(kCrLf).Append(kCrLf);
    text.AppendPath(extractPath);
    text.Append(kCrLf).Append(kCrLf);
    text.Append("Usage: ").AppendPath(programFileName).Append(" ").Append(kExtractArgumentPlaceholder);
    text.Append(kCrLf).Append(kCrLf);
    text.Append(kExtractArgumentPlaceholder).Append(" = fully qualified file name of your data extract!");
    return text;
}

} // namespace tbdm
