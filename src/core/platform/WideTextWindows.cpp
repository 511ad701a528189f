/*
 * Converts between the program's UTF-8 and Windows-1252 byte strings and the UTF-16 wide strings
 * Windows calls take. The UTF-8 conversions make two passes through MultiByteToWideChar or
 * WideCharToMultiByte: the first asks for the needed length with a null buffer, and the second
 * fills a string of that size. Windows-1252 goes one byte or unit at a time through the code page
 * helpers. WideFromText joins the converted parts in order.
 */
#include "core/platform/WideText.h"

#include "core/text/Windows1252.h"

#include <windows.h>

#include <climits>

namespace tbdm {
namespace {

int CheckedLength(std::size_t size)
{
    // The Windows calls take int lengths, so a longer input is cut to its first INT_MAX units.
    return size > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(size);
}

} // namespace

std::wstring WideFromUtf8(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    const int length = CheckedLength(utf8.size());
    const int needed = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(needed), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), needed);
    return wide;
}

std::string Utf8FromWide(std::wstring_view wide)
{
    if (wide.empty())
        return {};
    const int length = CheckedLength(wide.size());
    const int needed = WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(needed), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), needed, nullptr, nullptr);
    return utf8;
}

std::wstring WideFromWindows1252(std::string_view bytes)
{
    std::wstring wide;
    wide.reserve(bytes.size());
    for (const char byte : bytes)
        wide.push_back(static_cast<wchar_t>(Windows1252CodePoint(static_cast<unsigned char>(byte))));
    return wide;
}

std::string Windows1252FromWide(std::wstring_view wide)
{
    std::string bytes;
    bytes.reserve(wide.size());
    for (const wchar_t character : wide) {
        const auto byte = Windows1252ByteFor(static_cast<char32_t>(character));
        // A unit with no Windows-1252 byte becomes '?', and so does each half of a surrogate pair.
        bytes.push_back(byte ? static_cast<char>(*byte) : '?');
    }
    return bytes;
}

std::wstring WideFromText(const Text& text)
{
    std::wstring wide;
    for (const TextPart& part : text.Parts())
        wide += part.encoding == Encoding::Utf8 ? WideFromUtf8(part.bytes) : WideFromWindows1252(part.bytes);
    return wide;
}

} // namespace tbdm
