#pragma once

#include "app/import/ImportSession.h"
#include "desktop-win32/import/TableList.h"

namespace tbdm::win32 {

// The import window's tables as the session holds them, in the window's wide text.
// One row per column of the sheet: its letter, header, field and how it was matched; the
// warning sign marks a column whose header names no field.
ShownTable MappingTable(const app::ImportSession& session);
// The records as the extract will hold them, after the sheet's row; a refused cell is shown
// between exclamation marks, which screen readers read too.
ShownTable PreviewTable(const app::ImportSession& session);
// Each problem: its severity, named and with its icon, row, column, header, the cell as
// written, cause and fix; then how many more there are, when not all are listed.
ShownTable ProblemsTable(const app::ImportSession& session);

// A refused cell as the preview shows it.
std::wstring RefusedCell(const std::string& utf8);

} // namespace tbdm::win32
