#include "app/report/SaveReportAsCsv.h"

namespace tbdm::app {

void SaveReportAsCsv(UserInterface& ui, const ProblemsTable& table)
{
    FileDialogOptions options;
    options.title = "Save Problems as CSV";
    options.fileName = Text().AppendPath(table.SuggestedCsvName());
    options.filter = "CSV files (*.csv)|*.csv|All files (*.*)|*.*";
    options.defaultExtension = "CSV";
    options.overwritePrompt = true;
    if (const std::optional<std::string> path = ui.GetSaveFileName(options))
        table.SaveCsv(*path);
}

} // namespace tbdm::app
