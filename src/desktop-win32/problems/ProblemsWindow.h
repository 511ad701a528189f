#pragma once

#include "app/ui/UserInterface.h"
#include "core/extract/ProblemReport.h"

#include "desktop-win32/WinApi.h"

namespace tbdm::win32 {

// The problems window over a full check's report, modally: the summary, the sortable table,
// copying the selected rows and saving the report as CSV.
void ShowProblemsWindow(HWND owner, app::UserInterface& ui, ProblemReport report);

} // namespace tbdm::win32
