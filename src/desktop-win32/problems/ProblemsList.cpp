#include "problems/ProblemsList.h"

#include "text/WideText.h"

#include <algorithm>

namespace tbdm::win32 {
namespace {

constexpr int kCopyCharacter = 3; // what Ctrl+C types

bool IsNumberColumn(ProblemColumn column)
{
    return column == ProblemColumn::Record || column == ProblemColumn::Field || column == ProblemColumn::Line;
}

} // namespace

ProblemsList::ProblemsList(HWND list, ProblemsTable& table, std::function<void()> copy)
    : m_list(list)
    , m_table(table)
    , m_copy(std::move(copy))
{
    ListView_SetExtendedListViewStyle(
        m_list, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER | LVS_EX_HEADERDRAGDROP);
    AddColumns();
    ListView_SetItemCountEx(m_list, static_cast<int>(m_table.RowCount()), 0);
    SetWindowSubclass(m_list, &ListProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

// The first column of a list view is always left-aligned; one put first and taken away again
// leaves the record numbers free to align right like the other numbers.
void ProblemsList::AddColumns()
{
    LVCOLUMNW placeholder{};
    placeholder.mask = LVCF_WIDTH;
    ListView_InsertColumn(m_list, 0, &placeholder);
    for (std::size_t index = 0; index < kProblemColumnCount; ++index) {
        const auto column = static_cast<ProblemColumn>(index);
        const std::string_view title = ProblemColumnTitle(column);
        std::wstring text = WideFromUtf8(title);
        LVCOLUMNW design{};
        design.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        design.fmt = IsNumberColumn(column) ? LVCFMT_RIGHT : LVCFMT_LEFT;
        design.pszText = text.data();
        design.cx = 80;
        design.iSubItem = static_cast<int>(index);
        ListView_InsertColumn(m_list, static_cast<int>(index) + 1, &design);
    }
    ListView_DeleteColumn(m_list, 0);
}

void ProblemsList::FitColumns()
{
    for (int column = 0; column < static_cast<int>(kProblemColumnCount); ++column) {
        ListView_SetColumnWidth(m_list, column, LVSCW_AUTOSIZE);
        const int cells = ListView_GetColumnWidth(m_list, column);
        ListView_SetColumnWidth(m_list, column, LVSCW_AUTOSIZE_USEHEADER);
        const int title = ListView_GetColumnWidth(m_list, column);
        ListView_SetColumnWidth(m_list, column, std::max(cells, title));
    }
}

INT_PTR ProblemsList::Notify(const NMHDR& notification)
{
    if (notification.hwndFrom != m_list)
        return FALSE;
    if (notification.code == LVN_GETDISPINFOW) {
        LVITEMW& item = reinterpret_cast<NMLVDISPINFOW&>(const_cast<NMHDR&>(notification)).item;
        const auto row = static_cast<std::size_t>(item.iItem);
        if ((item.mask & LVIF_TEXT) != 0 && row < m_table.RowCount() && item.iSubItem >= 0
            && item.iSubItem < static_cast<int>(kProblemColumnCount)) {
            m_cell = WideFromUtf8(m_table.Cell(row, static_cast<ProblemColumn>(item.iSubItem)));
            item.pszText = m_cell.data();
        }
    } else if (notification.code == LVN_COLUMNCLICK) {
        const int column = reinterpret_cast<const NMLISTVIEW&>(notification).iSubItem;
        if (column >= 0 && column < static_cast<int>(kProblemColumnCount))
            SortBy(static_cast<ProblemColumn>(column));
    }
    return FALSE;
}

void ProblemsList::SortBy(ProblemColumn column)
{
    const bool again = m_sortColumn == column && m_sortOrder == SortOrder::Ascending;
    m_sortOrder = again ? SortOrder::Descending : SortOrder::Ascending;
    m_sortColumn = column;
    m_table.Sort(column, m_sortOrder);
    ShowSortArrow();
    InvalidateRect(m_list, nullptr, FALSE);
}

void ProblemsList::ShowSortArrow()
{
    const HWND header = ListView_GetHeader(m_list);
    for (int index = 0; index < static_cast<int>(kProblemColumnCount); ++index) {
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        Header_GetItem(header, index, &item);
        item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        if (m_sortColumn == static_cast<ProblemColumn>(index))
            item.fmt |= m_sortOrder == SortOrder::Ascending ? HDF_SORTUP : HDF_SORTDOWN;
        Header_SetItem(header, index, &item);
    }
}

std::vector<std::size_t> ProblemsList::SelectedRows() const
{
    std::vector<std::size_t> rows;
    for (int row = ListView_GetNextItem(m_list, -1, LVNI_SELECTED); row >= 0;
         row = ListView_GetNextItem(m_list, row, LVNI_SELECTED))
        rows.push_back(static_cast<std::size_t>(row));
    return rows;
}

LRESULT CALLBACK ProblemsList::ListProc(
    HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/, DWORD_PTR self)
{
    if (message == WM_CHAR && wParam == kCopyCharacter) {
        reinterpret_cast<ProblemsList*>(self)->m_copy();
        return 0;
    }
    return DefSubclassProc(list, message, wParam, lParam);
}

} // namespace tbdm::win32
