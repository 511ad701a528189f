#include "texts/ProgramTexts.h"

#include <new>

namespace tbdm {

std::string ErrorBoxText(std::string_view message)
{
    std::string text(message);
    return text.append(ErrorBoxEnding(message));
}

std::string_view ErrorBoxEnding(std::string_view message)
{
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

std::string MissingExtractText(std::string_view extractPath, std::string_view programFileName)
{
    std::string text = "Failed to open data extract:";
    text.append(kCrLf).append(kCrLf);
    text.append(extractPath);
    text.append(kCrLf).append(kCrLf);
    text.append("Usage: ").append(programFileName).append(" ").append(kExtractArgumentPlaceholder);
    text.append(kCrLf).append(kCrLf);
    text.append(kExtractArgumentPlaceholder).append(" = fully qualified file name of your data extract!");
    return text;
}

} // namespace tbdm
