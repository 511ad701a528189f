#pragma once

#include "cli/Cli.h"
#include "cli/TerminalText.h"

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tbdm::cli {

struct CliResult {
    int exitCode;
    std::string out, err;
};

enum class Streams { Redirected, OnTerminal };

// One run of the tool with its output caught, the streams taken for terminals or not.
inline CliResult RunTool(std::vector<std::string_view> args, Streams streams = Streams::Redirected)
{
    std::ostringstream out, err;
    if (streams == Streams::OnTerminal) {
        MarkAsTerminal(out);
        MarkAsTerminal(err);
    }
    const int code = RunCli(args, out, err);
    return {code, out.str(), err.str()};
}

} // namespace tbdm::cli
