#pragma once

#include "core/messages/Text.h"

#include <string>
#include <string_view>

// The program holds paths and arguments as UTF-8; Windows' wide calls take UTF-16. These are
// the only conversions between the two, made where a text meets a Windows call.
namespace tbdm {

// Bad UTF-8 shows as U+FFFD.
std::wstring WideFromUtf8(std::string_view utf8);
// An unpaired surrogate shows as U+FFFD.
std::string Utf8FromWide(std::wstring_view wide);

// The five bytes the code page leaves undefined become the control character of the same value.
std::wstring WideFromWindows1252(std::string_view bytes);
// For text a person typed; a character the code page cannot hold becomes "?".
std::string Windows1252FromWide(std::wstring_view wide);

// Each part as its encoding says.
std::wstring WideFromText(const Text& text);

} // namespace tbdm
