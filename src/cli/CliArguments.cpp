/*
 * Parses command-line arguments against a described shape. Each argument is looked up among the
 * option names. An option takes its value from the next argument when it has one, and anything
 * else goes to the operand taker. The first error any taker returns stops the parse.
 */
#include "cli/CliArguments.h"

#include <algorithm>
#include <charconv>

namespace tbdm::cli {
namespace {

const Option* FindOption(std::span<const Option> options, std::string_view name)
{
    const auto found = std::find_if(
        options.begin(), options.end(), [&](const Option& option) { return option.name == name; });
    // The first option with exactly that name wins; null means the argument is an operand.
    return found == options.end() ? nullptr : &*found;
}

// Takes the option's value from args[next], moving next past it.
ArgumentError TakeOption(const Option& option, std::span<const std::string_view> args, std::size_t& next)
{
    // A valueless option gets an empty value and consumes no argument.
    if (option.value == OptionValue::None)
        return option.take("");
    // For example, a trailing -o leaves next equal to the size, giving "-o needs a value".
    if (next == args.size() || (option.value == OptionValue::NotEmpty && args[next].empty()))
        return std::string(option.name) + " needs a value";
    return option.take(args[next++]);
}

} // namespace

ArgumentError ParseArguments(std::span<const std::string_view> args, const ArgumentShape& shape)
{
    bool optionsEnded = false;
    for (std::size_t next = 0; next < args.size();) {
        const std::string_view arg = args[next++];
        const Option* option = optionsEnded ? nullptr : FindOption(shape.options, arg);
        if (ArgumentError error = option ? TakeOption(*option, args, next) : shape.takeOperand(arg))
            return error;
        // Once an operand is met under BeforeOperands, optionsEnded stays true. Later arguments
        // that look like options then go to takeOperand.
        optionsEnded = optionsEnded || (!option && shape.place == OptionPlace::BeforeOperands);
    }
    return std::nullopt;
}

Option Keeping(std::string_view name, OptionValue value, std::optional<std::string_view>& field)
{
    // field refers to the caller's storage and is set to a view into args, so both must outlive
    // its use.
    return {name, value, [&field](std::string_view given) {
                field = given;
                return ArgumentError();
            }};
}

std::optional<std::size_t> ParseCount(std::string_view text)
{
    std::size_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // from_chars takes no sign or spaces for an unsigned count and reports overflow. The end check
    // rejects trailing text such as "4x".
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return count;
}

} // namespace tbdm::cli
