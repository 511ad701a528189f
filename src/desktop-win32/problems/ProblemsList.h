#pragma once

#include "app/report/ProblemsTable.h"
#include "desktop-win32/WinApi.h"
#include "desktop-win32/problems/SeverityIcons.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tbdm::win32 {

// The problems table in a report-style list view that asks for each cell as it draws it, the
// severity's icon beside its name. A click on a column's header sorts by that column,
// ascending first and descending on the next click; Ctrl+A selects every row and Ctrl+C calls
// copy. The list view needs LVS_SHAREIMAGELISTS: the icons are this object's. A tip under the
// pointer shows the whole message of the row it rests on, however narrow its column.
class ProblemsList {
public:
    ProblemsList(HWND list, app::ProblemsTable& table, std::function<void()> copy);
    ProblemsList(const ProblemsList&) = delete;
    ProblemsList& operator=(const ProblemsList&) = delete;

    HWND Handle() const
    {
        return m_list;
    }
    // A notification the dialog received; what its procedure returns.
    INT_PTR Notify(const NMHDR& notification);
    // The icons at the window's density, and each column as wide as its title and cells; the
    // last one fills what is left.
    void FitToDpi(UINT dpi);
    // Shows or hides the severity's rows, keeping the order. The selection goes, as its rows
    // may have; the keyboard's place stays, on the last row where fewer are left.
    void ShowSeverity(Severity severity, bool shown);
    // The table's rows after it was given another report: unsorted, none selected, the
    // keyboard's place on the first.
    void ShowNewTable(UINT dpi);
    // The selected rows in the table's current order, top first.
    std::vector<std::size_t> SelectedRows() const;
    // The row that has the keyboard's place, whose kind the window explains.
    std::optional<std::size_t> CurrentRow() const;

private:
    static LRESULT CALLBACK ListProc(
        HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR self);
    void AddColumns();
    void FitColumns(UINT dpi);
    void GiveCell(LVITEMW& item);
    void AddTip();
    void GiveTip(NMTTDISPINFOW& tip);
    int RowUnderPointer() const;
    LONG_PTR FindRow(const LVFINDINFOW& find, int start) const;
    void SortBy(app::ProblemColumn column);
    void ShowSortArrow();

    HWND m_list;
    app::ProblemsTable& m_table;
    std::function<void()> m_copy;
    SeverityIcons m_icons;
    std::wstring m_cell; // the text handed to the list view for the cell it draws
    HWND m_tip = nullptr; // owned by the window, which destroys it
    std::wstring m_tipText;
    int m_tipRow = -1;
    std::optional<app::ProblemColumn> m_sortColumn;
    app::SortOrder m_sortOrder = app::SortOrder::Ascending;
};

} // namespace tbdm::win32
