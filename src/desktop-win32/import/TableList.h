#pragma once

#include "desktop-win32/WinApi.h"

#include <string>
#include <vector>

namespace tbdm::win32 {

// A table the import window shows: column titles and rows of cells; where images is not empty,
// each row's image in the list's small images before its first cell, or I_IMAGENONE.
struct ShownTable {
    std::vector<std::wstring> titles;
    std::vector<std::vector<std::wstring>> rows;
    std::vector<int> images;
};

// Replaces what a report-style list view shows with the table, each column as wide as its title
// and cells at the window's density; the selected row stays selected while it is there, the
// first row is selected otherwise. The list is drawn once, after the change.
void ShowTable(HWND list, const ShownTable& table, UINT dpi);

// The selected row of a single-selection list, or -1.
int SelectedRow(HWND list);
// Selects and focuses the row, scrolled into view.
void SelectRow(HWND list, int row);

} // namespace tbdm::win32
