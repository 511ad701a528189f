/*
 * Finds the console behind a stream, if there is one, and writes a message to it with
 * WriteConsoleW as UTF-16, rather than as the stream's bytes.
 */
#include "cli/ConsoleOutputWindows.h"
#include "cli/ConsoleOutput.h"

#include "cli/StandardOutput.h"
#include "core/platform/WideText.h"

#include <iostream>

#include <io.h>
#include <windows.h>

namespace tbdm::cli {
namespace {

HANDLE ConsoleBehind(const std::ostream& stream)
{
    HANDLE handle = nullptr;
    if (&stream == &std::cout)
        handle = GetStdHandle(STD_OUTPUT_HANDLE);
    else if (&stream == &std::cerr)
        handle = GetStdHandle(STD_ERROR_HANDLE);
    else if (const auto* output = dynamic_cast<const FileDescriptorOutput*>(stream.rdbuf()))
        handle = reinterpret_cast<HANDLE>(_get_osfhandle(output->Descriptor()));
    // A handle counts only when GetConsoleMode succeeds on it, so a redirected file or pipe gives
    // null.
    DWORD mode = 0;
    return handle && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

} // namespace

std::wstring ConsoleText(const Text& message)
{
    std::wstring text = WideFromText(message);
    // Each CR LF loses its CR, and the search resumes at the LF left behind.
    for (std::size_t crlf = text.find(L"\r\n"); crlf != std::wstring::npos; crlf = text.find(L"\r\n", crlf))
        text.erase(crlf, 1);
    return text + L"\n";
}

bool IsConsole(const std::ostream& stream)
{
    return ConsoleBehind(stream) != nullptr;
}

void WriteToConsole(std::ostream& stream, const Text& message)
{
    // Flushing first puts bytes still buffered in the stream ahead of this message.
    stream.flush();
    const std::wstring text = ConsoleText(message);
    DWORD written = 0;
    WriteConsoleW(ConsoleBehind(stream), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

} // namespace tbdm::cli
