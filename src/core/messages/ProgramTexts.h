#pragma once

#include "core/messages/Text.h"

#include <exception>
#include <string>
#include <string_view>

// Texts of the program's own that more than one front end shows.
namespace tbdm {

inline constexpr std::string_view kReportingYear = "2016";
// The trailing blank is part of the title: it is the error box's caption.
inline constexpr std::string_view kApplicationTitle = "Tabrix Data Merge Module ";
inline constexpr std::string_view kMainWindowCaption = "Tabrix Data Merge Module [ 2016 ]";
inline constexpr std::string_view kCrLf = "\r\n";
// How the usage text and the template name the extract argument other programs pass.
inline constexpr std::string_view kExtractArgumentPlaceholder = "\"File specification\"";

// The desktop program's file name, which the template and the usage text tell users to call:
// each system's own (core/platform/ProgramFileName*.cpp).
extern const std::string_view kDesktopProgramFileName;

// The error box ends a sentence that does not end in punctuation: a "." is appended when
// the last character's code is above that of ".".
std::string ErrorBoxText(std::string_view message);
Text ErrorBoxText(const Text& message);
// What the error box appends to message: "." or nothing.
std::string_view ErrorBoxEnding(std::string_view message);

// What the person is told of a failure that is no UserError: "Out of memory" when memory ran
// out, the exception's own text otherwise, and "Unexpected error" for an unknown one.
std::string FailureMessage(const std::exception& error);
std::string FailureMessage();

// Shown when the program is started with the name of something that is not a file.
Text MissingExtractText(std::string_view extractPath, std::string_view programFileName);

} // namespace tbdm
