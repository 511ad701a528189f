#include "cli/ConsoleOutput.h"

namespace tbdm::cli {

// A terminal here takes the bytes as they are.
bool IsConsole(const std::ostream&)
{
    return false;
}

void WriteToConsole(std::ostream& stream, const Text& message)
{
    stream << message.Bytes() << '\n';
}

} // namespace tbdm::cli
