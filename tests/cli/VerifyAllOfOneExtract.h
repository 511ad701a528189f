#pragma once

#include "RunTool.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tbdm::cli {

// Runs verify --all with the options given on the one extract at m_path.
class VerifyAllOfOneExtract : public ::testing::Test {
protected:
    CliResult Run(std::vector<std::string_view> args)
    {
        args.insert(args.begin(), {"verify", "--all"});
        args.push_back(m_path);
        return RunTool(std::move(args));
    }

    test::TempDir m_dir;
    std::string m_path = m_dir.File("extract.txt");
};

} // namespace tbdm::cli
