#pragma once

#include "app/report/ProblemsTable.h"
#include "app/ui/UserInterface.h"

namespace tbdm::app {

// The problems window's "Save as CSV...": asks for a file through the save dialog, offering the
// table's suggested name, and writes the whole report there. Nothing happens on cancel; a file
// that cannot be written throws UserError.
void SaveReportAsCsv(UserInterface& ui, const ProblemsTable& table);

} // namespace tbdm::app
