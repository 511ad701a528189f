#include "ConsoleOutput.h"

#include <iostream>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tbdm::cli {

#ifdef _WIN32

namespace {

constexpr UINT kWindows1252 = 1252;

std::wstring Decode(const TextPart& part)
{
    const UINT codePage = part.encoding == Encoding::Utf8 ? CP_UTF8 : kWindows1252;
    const int size = static_cast<int>(part.bytes.size());
    const int wideSize = MultiByteToWideChar(codePage, 0, part.bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wideSize), L'\0');
    MultiByteToWideChar(codePage, 0, part.bytes.data(), size, wide.data(), wideSize);
    return wide;
}

HANDLE ConsoleBehind(const std::ostream& stream)
{
    HANDLE handle = nullptr;
    if (&stream == &std::cout)
        handle = GetStdHandle(STD_OUTPUT_HANDLE);
    else if (&stream == &std::cerr)
        handle = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    return handle && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

} // namespace

std::wstring ConsoleText(const Text& message)
{
    std::wstring text;
    for (const TextPart& part : message.Parts())
        text += Decode(part);
    for (std::size_t crlf = text.find(L"\r\n"); crlf != std::wstring::npos; crlf = text.find(L"\r\n", crlf))
        text.erase(crlf, 1);
    return text + L"\n";
}

bool WriteToConsole(std::ostream& stream, const Text& message)
{
    HANDLE console = ConsoleBehind(stream);
    if (!console)
        return false;
    stream.flush();
    const std::wstring text = ConsoleText(message);
    DWORD written = 0;
    return WriteConsoleW(console, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0;
}

#else

bool WriteToConsole(std::ostream&, const Text&)
{
    return false;
}

#endif

} // namespace tbdm::cli
