#pragma once

#include "app/ui/UserInterface.h"
#include "core/extract/ProblemReport.h"

#include "desktop-win32/WinApi.h"

#include <functional>
#include <optional>
#include <string>

namespace tbdm::win32 {

// The report of every problem of the extract at a path (UTF-8); nothing when that is cancelled.
using ReportOfExtract = std::function<std::optional<ProblemReport>(const std::string& path)>;

// The problems window over a full check's report, modally: the summary, the sortable table,
// copying the selected rows and saving the report as CSV. With reportOf, an extract dropped on
// the window has its report shown in place of this one.
void ShowProblemsWindow(
    HWND owner, app::UserInterface& ui, ProblemReport report, ReportOfExtract reportOf = {});

} // namespace tbdm::win32
