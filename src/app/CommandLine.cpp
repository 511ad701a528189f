/*
 * Splits a raw command line into arguments and picks out the extract argument. SplitCommandLine
 * walks the text once with one cursor. It skips separators and leading quote pairs, then builds
 * each argument from plain and quoted runs. ExtractArgument only reads the split result.
 */
#include "app/CommandLine.h"

#include "core/text/TextHelpers.h"

namespace tbdm::app {
namespace {

bool IsSeparator(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

} // namespace

std::vector<std::string> SplitCommandLine(std::string_view commandLine)
{
    std::vector<std::string> arguments;
    std::size_t p = 0;
    const std::size_t end = commandLine.size();
    while (true) {
        while (true) {
            while (p < end && IsSeparator(commandLine[p]))
                ++p;
            // Skipping the pair, and then looping back to skip separators, keeps `prog ""  x` as
            // two arguments, prog and x, rather than adding an empty one.
            if (p + 1 < end && commandLine[p] == '"' && commandLine[p + 1] == '"')
                p += 2;
            else
                break;
        }
        if (p >= end)
            return arguments;
        std::string argument;
        while (p < end && !IsSeparator(commandLine[p])) {
            if (commandLine[p] != '"') {
                argument.push_back(commandLine[p++]);
                continue;
            }
            // A quoted run takes separators as ordinary characters. If no closing quote follows,
            // it runs to the end of the line.
            ++p;
            while (p < end && commandLine[p] != '"')
                argument.push_back(commandLine[p++]);
            if (p < end)
                ++p;
        }
        arguments.push_back(std::move(argument));
    }
}

std::string ExtractArgument(const std::vector<std::string>& arguments)
{
    // Entry 0 is the program, so fewer than two entries means nothing was named.
    if (arguments.size() < 2)
        return {};
    return std::string(Trim(arguments[1]));
}

} // namespace tbdm::app
