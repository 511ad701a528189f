#include "desktop-win32/problems/ProblemsList.h"

#include "desktop-win32/shell/Dpi.h"
#include "desktop-win32/text/WindowText.h"

#include <algorithm>

namespace tbdm::win32 {

using app::kProblemColumnCount;
using app::ProblemColumn;
using app::ProblemsTable;
using app::SortOrder;

namespace {

// What Ctrl+C and Ctrl+A type.
constexpr WPARAM kCopyCharacter = 3;
constexpr WPARAM kSelectAllCharacter = 1;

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
    ListView_SetExtendedListViewStyle(m_list, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER);
    AddColumns();
    ListView_SetItemCountEx(m_list, static_cast<int>(m_table.RowCount()), 0);
    // The keyboard's place is on the first row, so that arrows and Shift start there.
    ListView_SetItemState(m_list, 0, LVIS_FOCUSED, LVIS_FOCUSED);
    SetWindowSubclass(m_list, &ListProc, 0, reinterpret_cast<DWORD_PTR>(this));
    AddTip();
}

// One tool over the whole list, its text asked for as the pointer rests on a row.
void ProblemsList::AddTip()
{
    const HWND window = GetParent(m_list);
    m_tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr,
        GetModuleHandleW(nullptr), nullptr);
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(m_list);
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(m_tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // Long messages break into lines rather than run across the screen.
    SendMessageW(m_tip, TTM_SETMAXTIPWIDTH, 0, Scaled(480, DpiOf(window)));
}

int ProblemsList::RowUnderPointer() const
{
    LVHITTESTINFO hit{};
    GetCursorPos(&hit.pt);
    ScreenToClient(m_list, &hit.pt);
    const int row = ListView_HitTest(m_list, &hit);
    return row >= 0 && static_cast<std::size_t>(row) < m_table.RowCount() ? row : -1;
}

// No text, and so no tip, away from the rows.
void ProblemsList::GiveTip(NMTTDISPINFOW& tip)
{
    m_tipRow = RowUnderPointer();
    m_tipText = m_tipRow < 0
        ? std::wstring()
        : WideFromUtf8(m_table.Cell(static_cast<std::size_t>(m_tipRow), ProblemColumn::Message));
    tip.lpszText = m_tipText.data();
}

// Numbers align right as in a spreadsheet; the list view draws its first column's cells on
// the left whatever that column's format says, so the record numbers and their title stay left.
void ProblemsList::AddColumns()
{
    for (std::size_t index = 0; index < kProblemColumnCount; ++index) {
        const auto column = static_cast<ProblemColumn>(index);
        std::wstring title = WideFromUtf8(ProblemColumnTitle(column));
        LVCOLUMNW design{};
        design.mask = LVCF_FMT | LVCF_TEXT | LVCF_SUBITEM;
        design.fmt = index > 0 && IsNumberColumn(column) ? LVCFMT_RIGHT : LVCFMT_LEFT;
        design.pszText = title.data();
        design.iSubItem = static_cast<int>(index);
        ListView_InsertColumn(m_list, static_cast<int>(index), &design);
    }
}

void ProblemsList::FitToDpi(UINT dpi)
{
    m_icons.ShowIn({m_list}, dpi);
    FitColumns(dpi);
}

void ProblemsList::FitColumns(UINT dpi)
{
    // The margins a list view leaves beside a cell's text, and beside a title with its sort arrow.
    const int cellMargin = Scaled(14, dpi);
    const int titleMargin = Scaled(32, dpi);
    RECT client{};
    GetClientRect(m_list, &client);
    int used = 0;
    for (std::size_t index = 0; index < kProblemColumnCount; ++index) {
        const auto column = static_cast<ProblemColumn>(index);
        int width
            = ListView_GetStringWidth(m_list, WideFromUtf8(ProblemColumnTitle(column)).c_str()) + titleMargin;
        for (std::size_t row = 0; row < m_table.RowCount(); ++row) {
            const std::wstring cell = WideFromUtf8(m_table.Cell(row, column));
            width = std::max(width, ListView_GetStringWidth(m_list, cell.c_str()) + cellMargin);
        }
        if (column == ProblemColumn::Severity)
            width += SmallIconSide(dpi) + Scaled(4, dpi); // the icon before the name
        if (index + 1 == kProblemColumnCount)
            width = std::max(width, static_cast<int>(client.right) - used); // the last one fills the rest
        ListView_SetColumnWidth(m_list, static_cast<int>(index), width);
        used += width;
    }
}

INT_PTR ProblemsList::Notify(const NMHDR& notification)
{
    if (notification.hwndFrom == m_tip && notification.code == TTN_GETDISPINFOW)
        GiveTip(reinterpret_cast<NMTTDISPINFOW&>(const_cast<NMHDR&>(notification)));
    if (notification.hwndFrom != m_list)
        return FALSE;
    if (notification.code == LVN_GETDISPINFOW) {
        GiveCell(reinterpret_cast<NMLVDISPINFOW&>(const_cast<NMHDR&>(notification)).item);
    } else if (notification.code == LVN_ODFINDITEMW) {
        const auto& find = reinterpret_cast<const NMLVFINDITEMW&>(notification);
        // What the dialog procedure hands back: the row found, or -1.
        SetWindowLongPtrW(GetParent(m_list), DWLP_MSGRESULT, FindRow(find.lvfi, find.iStart));
        return TRUE;
    } else if (notification.code == LVN_COLUMNCLICK) {
        const int column = reinterpret_cast<const NMLISTVIEW&>(notification).iSubItem;
        if (column >= 0 && column < static_cast<int>(kProblemColumnCount))
            SortBy(static_cast<ProblemColumn>(column));
    }
    return FALSE;
}

void ProblemsList::GiveCell(LVITEMW& item)
{
    const auto row = static_cast<std::size_t>(item.iItem);
    if (row >= m_table.RowCount() || item.iSubItem < 0
        || item.iSubItem >= static_cast<int>(kProblemColumnCount))
        return;
    if ((item.mask & LVIF_TEXT) != 0) {
        m_cell = WideFromUtf8(m_table.Cell(row, static_cast<ProblemColumn>(item.iSubItem)));
        item.pszText = m_cell.data();
    }
    if ((item.mask & LVIF_IMAGE) != 0)
        item.iImage = item.iSubItem == 0 ? SeverityIcons::ImageOf(m_table.RowSeverity(row)) : I_IMAGENONE;
}

// Typing in the list goes to the next row, from start on and round again, whose first cell
// begins with what was typed.
LONG_PTR ProblemsList::FindRow(const LVFINDINFOW& find, int start) const
{
    if ((find.flags & (LVFI_STRING | LVFI_PARTIAL)) == 0 || find.psz == nullptr)
        return -1;
    const std::wstring typed = find.psz;
    const auto rows = static_cast<int>(m_table.RowCount());
    for (int step = 0; step < rows; ++step) {
        const int row = (std::max(0, start) + step) % rows;
        const std::wstring cell
            = WideFromUtf8(m_table.Cell(static_cast<std::size_t>(row), ProblemColumn::Record));
        if (CompareStringOrdinal(cell.c_str(), static_cast<int>(std::min(cell.size(), typed.size())),
                typed.c_str(), static_cast<int>(typed.size()), TRUE)
            == CSTR_EQUAL)
            return row;
    }
    return -1;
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

void ProblemsList::ShowSeverity(Severity severity, bool shown)
{
    const int current = ListView_GetNextItem(m_list, -1, LVNI_FOCUSED);
    ListView_SetItemState(m_list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    m_table.ShowSeverity(severity, shown);
    const auto rows = static_cast<int>(m_table.RowCount());
    ListView_SetItemCountEx(m_list, rows, 0);
    if (rows > 0)
        ListView_SetItemState(m_list, std::clamp(current, 0, rows - 1), LVIS_FOCUSED, LVIS_FOCUSED);
    InvalidateRect(m_list, nullptr, FALSE);
}

void ProblemsList::ShowNewTable(UINT dpi)
{
    m_sortColumn.reset();
    m_sortOrder = SortOrder::Ascending;
    ShowSortArrow();
    ListView_SetItemState(m_list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    const auto rows = static_cast<int>(m_table.RowCount());
    ListView_SetItemCountEx(m_list, rows, 0);
    if (rows > 0)
        ListView_SetItemState(m_list, 0, LVIS_FOCUSED, LVIS_FOCUSED);
    FitColumns(dpi);
    InvalidateRect(m_list, nullptr, FALSE);
}

std::optional<std::size_t> ProblemsList::CurrentRow() const
{
    const int row = ListView_GetNextItem(m_list, -1, LVNI_FOCUSED);
    if (row < 0 || static_cast<std::size_t>(row) >= m_table.RowCount())
        return std::nullopt;
    return static_cast<std::size_t>(row);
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
    // Selects every row, as in a spreadsheet; the list view itself has no such key.
    if (message == WM_CHAR && wParam == kSelectAllCharacter) {
        ListView_SetItemState(list, -1, LVIS_SELECTED, LVIS_SELECTED);
        return 0;
    }
    // The tip shown is the row's it was asked for; on another row it asks again.
    if (message == WM_MOUSEMOVE) {
        auto* shown = reinterpret_cast<ProblemsList*>(self);
        if (shown->m_tipRow != shown->RowUnderPointer())
            SendMessageW(shown->m_tip, TTM_UPDATE, 0, 0);
    }
    return DefSubclassProc(list, message, wParam, lParam);
}

} // namespace tbdm::win32
