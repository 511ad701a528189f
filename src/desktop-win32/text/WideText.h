#pragma once

#include "WinApi.h"
#include "texts/Text.h"

#include <string>
#include <string_view>

// The program holds paths as UTF-8 and values as Windows-1252 bytes; Windows' wide calls take
// UTF-16. These conversions happen only where a text meets a Windows call.
namespace tbdm::win32 {

// Bad UTF-8 shows as U+FFFD.
std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);

// The five bytes the code page leaves undefined become the control character of the same value.
std::wstring WideFromWindows1252(std::string_view bytes);
// For text a person typed; a character the code page cannot hold becomes "?".
std::string Windows1252FromWide(std::wstring_view wide);

// Each part as its encoding says.
std::wstring WideFromText(const Text& text);

// What a window or control shows as its text.
std::wstring TextOfWindow(HWND window);

} // namespace tbdm::win32
