#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Cli.h"
#include "support/TempDir.h"

namespace tbdm::test {

// The CLI's import run in this process, `import FORM FILE -o EXTRACT --force OPTIONS...`: the
// extract it wrote, or empty with its error in error.
inline std::string CliImport(std::string_view form, const std::string& file, const std::string& extract,
    const std::vector<std::string_view>& options, std::string& error)
{
    std::vector<std::string_view> args{"import", form, file, "-o", extract, "--force"};
    args.insert(args.end(), options.begin(), options.end());
    std::ostringstream out, err;
    if (cli::RunCli(args, out, err) != 0) {
        error = err.str();
        return "";
    }
    return ReadFileBytes(extract);
}

} // namespace tbdm::test
