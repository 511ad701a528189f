/*
 * Checks ParseArguments against a table of argument lists. Every option and operand callback
 * writes into one string, so the order of calls and the error that stopped parsing compare in one
 * value. Options take no value, any value or a non-empty value, and any callback's error ends
 * parsing. With BeforeOperands, the first operand ends option recognition.
 */
#include "cli/CliArguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tbdm::cli {
namespace {

// What one parse handed on, in order: [option=value] and <operand>, then the error that
// stopped it.
std::string Parsed(std::vector<std::string_view> args, OptionPlace place)
{
    std::string seen;
    // Returning a default ArgumentError tells the parser the callback succeeded.
    const auto record = [&](std::string text) {
        seen += text;
        return ArgumentError();
    };
    const Option options[] = {
        {"-v", OptionValue::None, [&](std::string_view) { return record("[-v]"); }},
        {"-a", OptionValue::Any, [&](std::string_view v) { return record("[-a=" + std::string(v) + "]"); }},
        {"-n", OptionValue::NotEmpty,
            [&](std::string_view v) { return record("[-n=" + std::string(v) + "]"); }},
        {"-x", OptionValue::Any,
            [](std::string_view v) { return ArgumentError("-x refuses " + std::string(v)); }},
    };
    const auto operand = [&](std::string_view arg) {
        // The operand "stop" returns an error, so the cases can see parsing end at an operand.
        return arg == "stop" ? ArgumentError("stopped") : record("<" + std::string(arg) + ">");
    };
    // The error converts to true only when it holds a message, and that message is appended after
    // what was recorded.
    if (const ArgumentError error = ParseArguments(args, {options, operand, place}))
        seen += " error: " + *error;
    return seen;
}

TEST(CliArguments, HandOnOptionsAndOperandsUntilTheFirstError)
{
    using enum OptionPlace;
    struct Case {
        std::vector<std::string_view> args;
        OptionPlace place;
        std::string parsed;
    };
    const Case cases[] = {
        {{"a", "-v", "b", "-a", "", "-n", "-v"}, Anywhere, "<a>[-v]<b>[-a=][-n=-v]"},
        {{"-a"}, Anywhere, " error: -a needs a value"},
        {{"-n", ""}, Anywhere, " error: -n needs a value"},
        {{"-v", "-x", "1", "-v"}, Anywhere, "[-v] error: -x refuses 1"},
        {{"a", "stop", "-v"}, Anywhere, "<a> error: stopped"},
        {{"-other", "-"}, Anywhere, "<-other><->"},
        // The tool's own options: the first operand ends them.
        {{"-v", "-a", "1", "a", "-v", "-a"}, BeforeOperands, "[-v][-a=1]<a><-v><-a>"},
        {{}, BeforeOperands, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parsed);
        EXPECT_EQ(Parsed(c.args, c.place), c.parsed);
    }
}

} // namespace
} // namespace tbdm::cli
