/*
 * Tests where file dialogs start: ChooseFileToOpen and ChooseFileToSave start in the folder of the
 * last chosen file, kept in the settings store across runs, unless the dialog options give a
 * folder of their own. The problems report's save dialog starts beside its extract, and FolderOf
 * takes a path's folder for both slash styles.
 */
#include <gtest/gtest.h>

#include "app/report/SaveReportAsCsv.h"
#include "app/settings/SettingsStore.h"
#include "app/ui/FileChoice.h"
#include "support/ScriptedUserInterface.h"

#include <map>

namespace tbdm::app {
namespace {

// Keeps values as a store of printable ASCII must: anything else is refused.
class MemorySettings final : public SettingsStore {
public:
    std::optional<std::string> Read(std::string_view name) override
    {
        const auto found = values.find(std::string(name));
        return found == values.end() ? std::nullopt : std::optional(found->second);
    }
    // Refuses any value with a byte outside space to tilde, so a folder with non-ASCII bytes can
    // only be stored escaped.
    bool Write(std::string_view name, std::string_view value) override
    {
        for (const char c : value) {
            if (c < ' ' || c > '~')
                return false;
        }
        values[std::string(name)] = value;
        return true;
    }
    bool Erase(std::string_view name) override
    {
        return values.erase(std::string(name)) > 0;
    }
    std::map<std::string, std::string> values;
};

TEST(FileChoiceTest, DialogsStartWhereTheLastFileWasChosenAcrossRuns)
{
    MemorySettings settings;
    test::ScriptedUserInterface first;
    first.settings = &settings;
    first.fileAnswers.push_back("/home/ana/Año 2016/w2.txt");
    ASSERT_TRUE(ChooseFileToOpen(first, {}));
    EXPECT_EQ(first.openDialogs[0].folder, "") << "nothing remembered yet";

    test::ScriptedUserInterface next;
    next.settings = &settings;
    next.fileAnswers.push_back(std::nullopt);
    // The save dialog starts where the first run's open dialog chose a file, even though this
    // dialog is cancelled.
    EXPECT_FALSE(ChooseFileToSave(next, {}));
    EXPECT_EQ(next.saveDialogs[0].folder, "/home/ana/Año 2016");
    FileDialogOptions own;
    own.folder = "C:\\Data";
    ChooseFileToOpen(next, own);
    EXPECT_EQ(next.openDialogs[0].folder, "C:\\Data") << "a folder of the dialog's own wins";
    // The first run's choice is still stored, its non-ASCII bytes percent-encoded to fit the
    // printable-only store.
    EXPECT_EQ(settings.Read("last-folder"), "/home/ana/A%C3%B1o 2016")
        << "a cancelled dialog changes nothing";
}

TEST(FileChoiceTest, TheProblemsReportIsOfferedBesideItsExtract)
{
    ProblemReport report;
    report.extractPath = "C:\\Payroll\\w2.txt";
    test::ScriptedUserInterface ui;
    SaveReportAsCsv(ui, ProblemsTable(report));
    ASSERT_EQ(ui.saveDialogs.size(), 1u);
    EXPECT_EQ(ui.saveDialogs[0].folder, "C:\\Payroll");
}

TEST(FileChoiceTest, TheFolderOfAPath)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/a/b.txt", "/a"},
        {"/b.txt", "/"},
        {"C:\\b.txt", "C:\\"},
        {"C:\\x\\b.txt", "C:\\x"},
        {"b.txt", ""},
        {"\\\\server\\share\\b.txt", "\\\\server\\share"},
    };
    // A bare name has no folder; a root and a drive root keep their separator, while a UNC path
    // keeps server and share without one.
    for (const auto& [path, folder] : cases)
        EXPECT_EQ(FolderOf(path), folder) << path;
}

} // namespace
} // namespace tbdm::app
