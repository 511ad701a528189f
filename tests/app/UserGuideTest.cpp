/*
 * Checks the user guide lookup and help launching. Each listed HelpTopic must map to a heading id
 * found in the guide's markdown source. FindUserGuide must find the HTML guide in a packaged, a
 * build-tree and a program-folder layout. ShowHelp must open a file address with the topic's
 * anchor or show an error, and GuideAddress must percent-escape accented folder names. The helpers
 * build these layouts under a temporary folder using placeholder HTML files.
 */
#include <gtest/gtest.h>

#include "app/help/UserGuide.h"
#include "core/io/Utf8Path.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace tbdm::app {
namespace {

// A heading's id as the HTML converter makes it from GitHub-flavoured text: lower case, the
// blanks as hyphens, other punctuation gone.
std::string SectionId(std::string_view heading)
{
    std::string id;
    for (const char c : heading) {
        // Letters, digits, hyphens and underscores are kept in lower case, each blank becomes a
        // hyphen, and anything else is dropped, so "List all problems" gives list-all-problems.
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')
            id.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        else if (c == ' ')
            id.push_back('-');
    }
    return id;
}

// A file of the test's folder, its folders made on the way; UTF-8 names.
void Place(const tbdm::test::TempDir& dir, const std::string& relative)
{
    // PathFromUtf8 turns the UTF-8 string into a filesystem path, so names such as Año are created
    // with the intended characters.
    const std::filesystem::path path = PathFromUtf8(dir.Folder() + relative);
    std::filesystem::create_directories(path.parent_path());
    // Only the file's presence matters to the lookup tests, not its content.
    std::ofstream(path) << "<html>";
}

void MakeFolder(const tbdm::test::TempDir& dir, const std::string& relative)
{
    std::filesystem::create_directories(PathFromUtf8(dir.Folder() + relative));
}

TEST(UserGuideTest, EveryTopicIsASectionOfTheGuide)
{
    // TBDM_DOCS_DIR is a string literal macro joined with the file name at compile time.
    std::ifstream guide(TBDM_DOCS_DIR "/user-guide.md");
    std::vector<std::string> ids;
    for (std::string line; std::getline(guide, line);) {
        // Any line starting with # counts as a heading, and its text after the first blank becomes
        // the id.
        if (line.starts_with("#"))
            ids.push_back(SectionId(line.substr(line.find(' ') + 1)));
    }
    for (const HelpTopic topic :
        {HelpTopic::MainWindow, HelpTopic::TemplateViewer, HelpTopic::Problems, HelpTopic::Import})
        EXPECT_NE(std::find(ids.begin(), ids.end(), HelpSection(topic)), ids.end()) << HelpSection(topic);
}

TEST(UserGuideTest, TheGuideIsFoundWhereThePackagesAndTheBuildPutIt)
{
    const tbdm::test::TempDir dir;
    const std::string root = dir.Folder();
    MakeFolder(dir, "bin");
    // Nothing is placed yet, so the lookup from bin finds no guide.
    EXPECT_FALSE(FindUserGuide(root + "bin"));
    Place(dir, "usr/share/doc/tbdatamerge/user-guide.html");
    MakeFolder(dir, "usr/bin");
    // From usr/bin the guide is found under the shared doc folder that sits beside bin.
    EXPECT_TRUE(FindUserGuide(root + "usr/bin"));
    Place(dir, "build/doc/user-guide.html");
    MakeFolder(dir, "build/src/desktop");
    // From build/src/desktop, two levels down, the lookup reaches build/doc.
    EXPECT_TRUE(FindUserGuide(root + "build/src/desktop"));
    Place(dir, "Program Files/TB Data Merge/doc/user-guide.html");
    // In the program folder itself, the guide sits in its doc subfolder.
    const std::optional<std::string> windows = FindUserGuide(root + "Program Files/TB Data Merge");
    ASSERT_TRUE(windows);

    test::ScriptedUserInterface ui;
    ShowHelp(ui, HelpTopic::Problems, root + "Program Files/TB Data Merge");
    ASSERT_EQ(ui.browserAddresses.size(), 1u);
    const std::string& address = ui.browserAddresses[0];
    // The address is a file URL: blanks become %20 and the Problems topic adds its section anchor.
    EXPECT_TRUE(address.starts_with("file:///")) << address;
    EXPECT_TRUE(address.ends_with("/Program%20Files/TB%20Data%20Merge/doc/user-guide.html#list-all-problems"))
        << address;
    EXPECT_TRUE(ui.messages.empty());
}

TEST(UserGuideTest, AMissingGuideOrBrowserIsSaidInTheErrorBox)
{
    const tbdm::test::TempDir dir;
    test::ScriptedUserInterface ui;
    // With no guide in the folder, ShowHelp shows an error box and opens nothing.
    ShowHelp(ui, HelpTopic::MainWindow, dir.Folder());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(ui.browserAddresses.empty());

    Place(dir, "doc/user-guide.html");
    // The guide now exists but the scripted browser refuses to start, so a second message mentions
    // the browser.
    ui.browserStarts = false;
    ShowHelp(ui, HelpTopic::MainWindow, dir.Folder());
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_NE(ui.messages[1].text.find("browser"), std::string::npos);
}

TEST(UserGuideTest, AccentedFoldersAreEscapedInTheAddress)
{
    const tbdm::test::TempDir dir;
    Place(dir, "Año/doc/user-guide.html");
    const std::optional<std::string> guide = FindUserGuide(dir.Folder() + "Año");
    ASSERT_TRUE(guide);
    EXPECT_NE(
        GuideAddress(*guide, HelpTopic::Import).find("/A%C3%B1o/doc/user-guide.html#import-spreadsheet"),
        std::string::npos);
}

} // namespace
} // namespace tbdm::app
