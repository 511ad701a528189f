#include "texts/ProgramTexts.h"

#include <new>

namespace tbdm {

std::string ErrorBoxText(std::string_view message)
{
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.'))
        text.push_back('.');
    return text;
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
