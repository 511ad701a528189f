/*
 * Fills a report-style list view from a ShownTable. ShowTable turns redraw off, removes every row
 * and column, rebuilds the columns from the titles, inserts the rows cell by cell with the first
 * cell's optional image, and sizes each column to its widest text. It then restores the earlier
 * selection and redraws once. SelectedRow and SelectRow read and set the single selection that
 * ShowTable carries across refreshes.
 */
#include "desktop-win32/import/TableList.h"

#include "desktop-win32/shell/Dpi.h"

#include <algorithm>

namespace tbdm::win32 {
namespace {

void ReplaceColumns(HWND list, const std::vector<std::wstring>& titles)
{
    const HWND header = ListView_GetHeader(list);
    // Columns go from the last down, so each index still names a column while those after it are
    // removed.
    for (int column = Header_GetItemCount(header) - 1; column >= 0; --column)
        ListView_DeleteColumn(list, column);
    for (std::size_t index = 0; index < titles.size(); ++index) {
        // pszText takes a writable pointer, so each title is copied into a local string first.
        std::wstring title = titles[index];
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_SUBITEM;
        column.pszText = title.data();
        column.iSubItem = static_cast<int>(index);
        ListView_InsertColumn(list, static_cast<int>(index), &column);
    }
}

void AddRows(HWND list, const ShownTable& table)
{
    const std::vector<std::vector<std::wstring>>& rows = table.rows;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            std::wstring cell = rows[row][column];
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            item.iItem = static_cast<int>(row);
            item.iSubItem = static_cast<int>(column);
            item.pszText = cell.data();
            // Only the first cell carries an image, and only for rows that have an entry in
            // images.
            if (column == 0 && row < table.images.size()) {
                item.mask |= LVIF_IMAGE;
                item.iImage = table.images[row];
            }
            // The first cell creates the row; each later cell is set as a subitem of that row.
            if (column == 0)
                ListView_InsertItem(list, &item);
            else
                ListView_SetItem(list, &item);
        }
    }
}

// The margins a list view leaves beside a cell's text and beside a title, and the first
// column's images.
void FitColumns(HWND list, const ShownTable& table, UINT dpi)
{
    // Both stay 0 when the list has no small image list or the table no images, so no room is
    // added for them.
    int imageWidth = 0;
    int imageHeight = 0;
    if (const HIMAGELIST images = ListView_GetImageList(list, LVSIL_SMALL);
        images != nullptr && !table.images.empty())
        ImageList_GetIconSize(images, &imageWidth, &imageHeight);
    for (std::size_t column = 0; column < table.titles.size(); ++column) {
        // For example, a title 60 wide with a margin that scales to 16 gives 76. A cell 100 wide
        // plus 14 gives 114, which wins.
        int width = ListView_GetStringWidth(list, table.titles[column].c_str()) + Scaled(16, dpi);
        for (const std::vector<std::wstring>& row : table.rows)
            if (column < row.size())
                width = std::max(width, ListView_GetStringWidth(list, row[column].c_str()) + Scaled(14, dpi));
        if (column == 0 && imageWidth > 0)
            width += imageWidth + Scaled(4, dpi);
        ListView_SetColumnWidth(list, static_cast<int>(column), std::min(width, Scaled(400, dpi)));
    }
}

} // namespace

void ShowTable(HWND list, const ShownTable& table, UINT dpi)
{
    // Read before the rows are deleted, so the same row can be selected again afterwards.
    const int selected = SelectedRow(list);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ListView_DeleteAllItems(list);
    ReplaceColumns(list, table.titles);
    AddRows(list, table);
    FitColumns(list, table, dpi);
    // A row is always selected, so that a key acts on the row the person sees marked.
    if (!table.rows.empty()) {
        // With row 5 selected and a new table of 3 rows, row 0 is selected instead.
        const int row = selected >= 0 && selected < static_cast<int>(table.rows.size()) ? selected : 0;
        ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    // Turning redraw back on does not repaint by itself, so the list is invalidated.
    InvalidateRect(list, nullptr, TRUE);
}

int SelectedRow(HWND list)
{
    return ListView_GetNextItem(list, -1, LVNI_SELECTED);
}

void SelectRow(HWND list, int row)
{
    // Index -1 clears the selection on every row, so only the given row ends up selected.
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
    ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // FALSE scrolls the whole row into view, not just part of it.
    ListView_EnsureVisible(list, row, FALSE);
}

} // namespace tbdm::win32
