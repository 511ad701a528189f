#pragma once

// The Windows API for this front end's windows and controls. Include this header instead of
// <windows.h>: the API's names for the ANSI/wide pairs are macros, and three of them would
// rename the application layer's UserInterface members in any file that sees both.
#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>

#undef MessageBox
#undef GetOpenFileName
#undef GetSaveFileName
