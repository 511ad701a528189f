#include "core/io/Utf8Path.h"
#include "core/messages/ProgramTexts.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/UserSettings.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tbdm {
namespace {

namespace fs = std::filesystem;

// The expected results were made on Linux and are committed; {PATH} and {PROGRAM} stand for
// what differs by right: the folder or file used and the desktop program's file name.
// {ARGUMENT} is the name the usage text gives the extract argument, spelled once in the program.
std::string Expected(const std::string& name, const std::string& path)
{
    std::string text = test::ReadFileBytes(std::string(TBDM_FIXTURES_DIR) + "/expected/" + name);
    for (const auto& [placeholder, value] : {std::pair<std::string, std::string>{"{PATH}", path},
             {"{PROGRAM}", std::string(kDesktopProgramFileName)},
             {"{ARGUMENT}",
                 std::string(
                     kExtractArgumentPlaceholder.substr(1, kExtractArgumentPlaceholder.size() - 2))}}) {
        for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at))
            text.replace(at, placeholder.size(), value);
    }
    return text;
}

// The real tbdatamerge-cli as a user starts it, in folders whose names hold blanks and letters
// from beyond any one code page: paths stay UTF-8, values stay Windows-1252, byte for byte.
class CliProgram : public ::testing::TestWithParam<const char*> {
protected:
    test::ProgramResult Run(const std::vector<std::string>& arguments)
    {
        return test::RunProgram(test::BuildProgram(TBDM_CLI_FROM_TESTS), arguments);
    }

    test::TempDir m_dir;
    std::string m_folder = m_dir.File(GetParam());
    test::ScopedUserSettings m_settings{test::SettingsReach::ChildProcesses};
};

TEST_P(CliProgram, ConvertsAndWritesTemplatesWithTheSameBytesAsOnLinux)
{
    fs::create_directory(PathFromUtf8(m_folder));
    const std::string folder = m_folder + m_dir.Folder().back();
    const std::string extract = folder + "1098e-accents.txt";
    fs::copy_file(fs::path(TBDM_FIXTURES_DIR) / "1098e-accents.txt", PathFromUtf8(extract));

    const test::ProgramResult converted = Run({"convert", extract});
    EXPECT_EQ(converted.exitCode, 0);
    EXPECT_EQ(converted.err, "");
    EXPECT_EQ(converted.out, Expected("convert-1098e-accents.out", folder));
    EXPECT_EQ(
        test::ReadFileBytes(folder + "2016DM_1098e-accents.txt"), Expected("2016DM_1098e-accents.txt", ""));
    EXPECT_EQ(m_settings.TextDirectory(), folder);

    const std::string templateFile = folder + "t\xc3\xa9mplate \xd0\x96.txt";
    const test::ProgramResult written = Run({"template", "W-2", "0-2,7", "-o", templateFile});
    EXPECT_EQ(written.exitCode, 0);
    EXPECT_EQ(written.out + written.err, "");
    EXPECT_EQ(test::ReadFileBytes(templateFile), Expected("template-W-2.txt", ""));

    // A message with a path and a value: each keeps its own bytes when the stream is a file.
    std::string badValue = test::ReadFileBytes(extract);
    badValue.replace(badValue.find("$2,500.00"), 9, std::string("2\xe9") + "500");
    const std::string badExtract = folder + "b\xc3\xa4r \xd0\x96.txt";
    test::WriteFileBytes(badExtract, badValue);
    const test::ProgramResult rejected = Run({"convert", badExtract});
    EXPECT_EQ(rejected.exitCode, 1);
    EXPECT_EQ(rejected.err, Expected("bad-value.err", badExtract));

    // A workbook in the same folder, imported by the real program: the extract of its values.
    const std::string book = folder + "p\xc3\xa4yees.xlsx";
    fs::copy_file(
        fs::path(TBDM_FIXTURES_DIR) / "workbooks" / "misc-values.libreoffice.xlsx", PathFromUtf8(book));
    const test::ProgramResult imported = Run({"import", "1099-MISC", book, "-o", folder + "payees.txt"});
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(test::ReadFileBytes(folder + "payees.txt"),
        test::ReadFileBytes(
            (fs::path(TBDM_FIXTURES_DIR) / "workbooks" / "expected" / "misc-values.txt").string()));

    const std::string missing = folder + "gone.txt";
    const test::ProgramResult failed = Run({"convert", missing});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.err, Expected("missing-extract.err", missing));
}

std::string FolderKind(const ::testing::TestParamInfo<const char*>& info)
{
    static const char* const kinds[] = {"Plain", "Blanks", "Latin", "Cyrillic"};
    return kinds[info.index];
}

INSTANTIATE_TEST_SUITE_P(Folders, CliProgram,
    ::testing::Values(
        "plain", "with  blanks", "caf\xc3\xa9 x", "\xd0\x96 \xd0\xbf\xd0\xb0\xd0\xbf\xd0\xba\xd0\xb0"),
    FolderKind);

} // namespace
} // namespace tbdm
