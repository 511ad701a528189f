#pragma once

#include "cli/Cli.h"

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tbdm::cli {

struct CliResult {
    int exitCode;
    std::string out, err;
};

// One run of the tool with its output caught.
inline CliResult RunTool(std::vector<std::string_view> args)
{
    std::ostringstream out, err;
    const int code = RunCli(args, out, err);
    return {code, out.str(), err.str()};
}

} // namespace tbdm::cli
