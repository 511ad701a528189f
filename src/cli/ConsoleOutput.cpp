/*
 * On Windows, IsConsole finds the handle behind std::cout, std::cerr or a FileDescriptorOutput
 * buffer and counts it as a console only when GetConsoleMode succeeds, so redirected output is not
 * one. WriteToConsole then decodes each text part from UTF-8 or Windows-1252 and writes UTF-16
 * with WriteConsoleW. On other systems no stream is a console, and WriteToConsole writes the bytes
 * and a newline.
 */
#include "ConsoleOutput.h"

#include "StandardOutput.h"

#include <iostream>

#ifdef _WIN32
#include <io.h>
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
    // The first call, with no buffer, gives the UTF-16 length; the second fills a string of
    // exactly that size.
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
    else if (const auto* output = dynamic_cast<const FileDescriptorOutput*>(stream.rdbuf()))
        handle = reinterpret_cast<HANDLE>(_get_osfhandle(output->Descriptor()));
    DWORD mode = 0;
    return handle && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

} // namespace

std::wstring ConsoleText(const Text& message)
{
    std::wstring text;
    for (const TextPart& part : message.Parts())
        text += Decode(part);
    // Drops the CR of each CR LF; the next search starts at the LF left in place.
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
    // Flushed first so text still buffered in the stream appears before this direct console write.
    stream.flush();
    const std::wstring text = ConsoleText(message);
    DWORD written = 0;
    WriteConsoleW(ConsoleBehind(stream), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

#else

bool IsConsole(const std::ostream&)
{
    return false;
}

void WriteToConsole(std::ostream& stream, const Text& message)
{
    stream << message.Bytes() << '\n';
}

#endif

} // namespace tbdm::cli
