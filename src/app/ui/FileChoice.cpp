/*
 * Wraps the UserInterface file dialogs so that each starts in the folder last chosen. Before the
 * dialog, StartInLastFolder fills an empty folder from the "last-folder" setting. After it,
 * RememberFolderOf stores the chosen path's folder, percent-escaped. Without a settings store,
 * neither step does anything.
 */
#include "app/ui/FileChoice.h"

#include "app/settings/SettingsStore.h"
#include "core/text/PercentEscape.h"

namespace tbdm::app {
namespace {

constexpr std::string_view kLastFolderName = "last-folder";

bool Plain(unsigned char c)
{
    return c >= ' ' && c < 0x7F && c != '%';
}

void StartInLastFolder(UserInterface& ui, FileDialogOptions& options)
{
    SettingsStore* const settings = ui.UserSettings();
    if (!options.folder.empty() || settings == nullptr)
        return;
    if (const std::optional<std::string> stored = settings->Read(kLastFolderName))
        options.folder = PercentUnescaped(*stored).value_or(std::string());
}

// A folder that cannot be kept is only not offered next time: the choice itself stands.
void RememberFolderOf(UserInterface& ui, const std::optional<std::string>& path)
{
    SettingsStore* const settings = ui.UserSettings();
    if (!path || settings == nullptr)
        return;
    const std::string_view folder = FolderOf(*path);
    // A path with no separator names no folder and leaves the last one kept in place.
    if (!folder.empty())
        settings->Write(kLastFolderName, PercentEscaped(folder, Plain));
}

} // namespace

std::string_view FolderOf(std::string_view path)
{
    const std::size_t separator = path.find_last_of("/\\");
    if (separator == std::string_view::npos)
        return {};
    // The root keeps its separator: "/" and "C:\" are folders, "" and "C:" are not.
    const bool root = separator == 0 || (separator == 2 && path[1] == ':');
    return path.substr(0, root ? separator + 1 : separator);
}

std::optional<std::string> ChooseFileToOpen(UserInterface& ui, FileDialogOptions options)
{
    StartInLastFolder(ui, options);
    std::optional<std::string> path = ui.GetOpenFileName(options);
    RememberFolderOf(ui, path);
    return path;
}

std::optional<std::string> ChooseFileToSave(UserInterface& ui, FileDialogOptions options)
{
    StartInLastFolder(ui, options);
    std::optional<std::string> path = ui.GetSaveFileName(options);
    RememberFolderOf(ui, path);
    return path;
}

} // namespace tbdm::app
