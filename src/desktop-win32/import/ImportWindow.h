#pragma once

#include "app/import/ImportSession.h"
#include "app/ui/UserInterface.h"
#include "desktop-win32/WinApi.h"

#include <optional>
#include <string>

namespace tbdm::win32 {

// The import window over the session, modal and centred over owner: the sheet, header row,
// delimiter and encoding found, the mapping of each column to a field, the preview and the
// problems, shown again after every action. The extract saved by "Save and Convert"; none when
// the window ends otherwise.
std::optional<std::string> ShowImportWindow(HWND owner, app::UserInterface& ui, app::ImportSession& session);

} // namespace tbdm::win32
