#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tbdm::cli {

// Why the arguments do not fit, in one line; nothing when they do.
using ArgumentError = std::optional<std::string>;

// What follows an option's name: nothing, the next argument whatever it is, or the next
// argument when it is not empty.
enum class OptionValue { None, Any, NotEmpty };

struct Option {
    std::string_view name;
    OptionValue value;
    // Takes the option's value (empty for an option without one).
    std::function<ArgumentError(std::string_view value)> take;
};

// An option without a value that sets field to set.
template <typename Field> Option Flag(std::string_view name, Field& field, Field set)
{
    return {name, OptionValue::None, [&field, set](std::string_view) {
                field = set;
                return ArgumentError();
            }};
}

// An option whose value is kept as it is given, the last one when it is given again.
Option Keeping(std::string_view name, OptionValue value, std::optional<std::string_view>& field);

// Where options may stand: among the operands in any order (a command's own options), or only
// before the first operand, which with everything after it is an operand as it stands (the
// tool's options in front of the command).
enum class OptionPlace { Anywhere, BeforeOperands };

// How a command reads its arguments, described to ParseArguments.
struct ArgumentShape {
    std::span<const Option> options;
    // Takes an argument that is no option, in the order given.
    std::function<ArgumentError(std::string_view operand)> takeOperand;
    OptionPlace place = OptionPlace::Anywhere;
};

// Reads every argument from the front, handing each option's value and each operand to the
// shape; stops at the first that does not fit. An option missing its value is told as
// "NAME needs a value".
ArgumentError ParseArguments(std::span<const std::string_view> args, const ArgumentShape& shape);

// A count given as an option's value: decimal digits only, no sign, no blanks; nothing when
// the text is no such number or too large to hold.
std::optional<std::size_t> ParseCount(std::string_view text);

} // namespace tbdm::cli
