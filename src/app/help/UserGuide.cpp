/*
 * Finds the HTML user guide near the program and opens it in the browser at the section for a
 * window. ShowHelp asks FindUserGuide for a path, GuideAddress makes it a file URL with the
 * topic's anchor, and an error box follows when no guide is found or no browser opens.
 */
#include "app/help/UserGuide.h"

#include "app/ui/ErrorBox.h"
#include "core/io/Utf8Path.h"
#include "core/text/PercentEscape.h"

#include <array>
#include <filesystem>
#include <system_error>

namespace tbdm::app {
namespace {

constexpr std::string_view kGuideName = "user-guide.html";

bool IsFile(const std::string& utf8)
{
    std::error_code error;
    return std::filesystem::is_regular_file(PathFromUtf8(utf8), error);
}

// The unreserved URL characters plus '/' and ':', so path separators and a drive's colon stay as
// they are.
bool UrlPlain(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
        || c == '.' || c == '_' || c == '~' || c == '/' || c == ':';
}

} // namespace

std::string_view HelpSection(HelpTopic topic)
{
    switch (topic) {
    case HelpTopic::MainWindow:
        return "the-main-window";
    case HelpTopic::TemplateViewer:
        return "the-template-viewer";
    case HelpTopic::Problems:
        return "list-all-problems";
    case HelpTopic::Import:
        return "import-spreadsheet";
    }
    // Reached only with a value outside the enum: the main window's section.
    return "the-main-window";
}

std::optional<std::string> FindUserGuide(std::string_view programFolder)
{
    const std::string folder(programFolder);
    const std::array installed{folder + "/doc/" + std::string(kGuideName),
        folder + "/../share/doc/tbdatamerge/" + std::string(kGuideName)};
    for (const std::string& candidate : installed) {
        if (IsFile(candidate))
            return candidate;
    }
    // The build's layouts: folder/../doc, then folder/../../doc, then folder/../../../doc, taking
    // the first that holds the guide.
    std::string up = folder;
    for (int level = 0; level < 3; ++level) {
        up += "/..";
        if (const std::string candidate = up + "/doc/" + std::string(kGuideName); IsFile(candidate))
            return candidate;
    }
    return std::nullopt;
}

std::string GuideAddress(std::string_view guidePath, HelpTopic topic)
{
    // weakly_canonical removes the ".." steps even if a tail of the path is missing; the
    // backslashes then become URL slashes.
    std::string path = Utf8FromPath(std::filesystem::weakly_canonical(PathFromUtf8(guidePath)));
    for (char& c : path)
        c = c == '\\' ? '/' : c;
    // "C:/..." needs the third slash that "/usr/..." brings with it.
    const std::string_view start = path.starts_with('/') ? "file://" : "file:///";
    return std::string(start) + PercentEscaped(path, UrlPlain) + "#" + std::string(HelpSection(topic));
}

void ShowHelp(UserInterface& ui, HelpTopic topic, std::string_view programFolder)
{
    const std::optional<std::string> guide = FindUserGuide(programFolder);
    if (!guide) {
        ShowErrorBox(ui, Text("The user guide was not found beside the program."));
        return;
    }
    if (!ui.OpenInBrowser(GuideAddress(*guide, topic)))
        ShowErrorBox(ui, Text("No web browser could be started to show the user guide."));
}

} // namespace tbdm::app
