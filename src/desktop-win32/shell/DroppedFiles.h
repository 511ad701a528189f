#pragma once

#include "desktop-win32/WinApi.h"

#include <shellapi.h>

#include <string>
#include <vector>

namespace tbdm::win32 {

// The files of a WM_DROPFILES in the order dropped, as UTF-8 paths; the drop's memory is freed.
std::vector<std::string> TakeDroppedFiles(HDROP drop);

} // namespace tbdm::win32
