/*
 * Builds the texts the program shows. An error message is ended with a period unless its last byte
 * already sorts at or below '.'. The missing-extract message keeps its paths as UTF-8 parts.
 */
#include "texts/ProgramTexts.h"

namespace tbdm {

std::string ErrorBoxText(std::string_view message)
{
    std::string text(message);
    // Bytes are compared unsigned, so "failed" gains a period while "done.", "a," or a trailing
    // space do not, and a high Windows-1252 letter counts as above '.'.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.'))
        text.push_back('.');
    return text;
}

Text ErrorBoxText(const Text& message)
{
    const std::string bytes = message.Bytes();
    Text text(message);
    // The byte version decides; a longer result means it added a period, which goes in as a
    // Windows-1252 part so the paths keep their encoding.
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
