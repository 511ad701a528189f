#include "app/report/SaveReportAsCsv.h"

#include "app/ui/FileChoice.h"

namespace tbdm::app {

void SaveReportAsCsv(UserInterface& ui, const ProblemsTable& table)
{
    FileDialogOptions options;
    options.title = "Save Problems as CSV";
    options.fileName = Text().AppendPath(table.SuggestedCsvName());
    options.filter = "CSV files (*.csv)|*.csv|All files (*.*)|*.*";
    options.defaultExtension = "CSV";
    options.overwritePrompt = true;
    // Beside the extract it reports on, wherever the last dialog was.
    options.folder = std::string(FolderOf(table.Report().extractPath));
    if (const std::optional<std::string> path = ChooseFileToSave(ui, options))
        table.SaveCsv(*path);
}

} // namespace tbdm::app
