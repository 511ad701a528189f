#include "cli/CommandWord.h"

#include <algorithm>

namespace tbdm::cli {

std::string CommandWord(std::string_view path)
{
    const auto plain = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || std::string_view("/\\._-:+,").find(c) != std::string_view::npos;
    };
    if (!path.empty() && std::all_of(path.begin(), path.end(), plain))
        return std::string(path);
    std::string word = "\"";
    for (char c : path) {
        if (EscapedInQuotes(c))
            word.push_back('\\');
        word.push_back(c);
    }
    return word + "\"";
}

} // namespace tbdm::cli
