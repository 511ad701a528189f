#pragma once

#include "cli/Cli.h"
#include "support/TempDir.h"
#include "support/UserSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tbdm::cli {

// Every run gets its own folder for its files and its own place for the folder record.
class CliFileTest : public ::testing::Test {
protected:
    // A copy of a fixture file in the test's folder.
    std::string Fixture(const std::string& name)
    {
        const std::string path = m_dir.File(name);
        std::filesystem::copy_file(std::filesystem::path(TBDM_FIXTURES_DIR) / name, m_dir.Path() / name);
        return path;
    }

    int Run(std::vector<std::string_view> args)
    {
        std::ostringstream out, err;
        const int code = RunCli(args, out, err);
        m_out = out.str();
        m_err = err.str();
        return code;
    }

    test::TempDir m_dir;
    test::ScopedUserSettings m_settings;
    std::string m_out, m_err;
};

} // namespace tbdm::cli
