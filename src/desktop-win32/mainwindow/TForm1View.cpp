/*
 * Implements TForm1's MainWindowView methods. Each one turns a state that MainWindow decided into
 * Win32 messages on the selector, the field list or the hint pane, or it opens the template,
 * problems or import window over the main window. The methods that change the selector or the list
 * hold a ShowingGuard on m_showing while they run. Command and lvDestinationItemChanged check
 * m_showing to drop the notifications those changes raise. ShowHint and EnableDisplay take no
 * guard.
 */
#include "app/ui/ShowingGuard.h"
#include "desktop-win32/import/ImportWindow.h"
#include "desktop-win32/mainwindow/TForm1.h"
#include "desktop-win32/problems/ProblemsWindow.h"
#include "desktop-win32/text/WindowText.h"
#include "desktop-win32/viewer/TfmTemplate.h"

// How the main window shows what the application layer decided. The controls' notifications
// are ignored while a change is applied, so that showing it is never taken for a person's action.
namespace tbdm::win32 {
namespace {

using app::ShowingGuard;

// Only the bits in mask change; the row's other state bits stay as they were.
void SetRowState(HWND list, int row, UINT state, UINT mask)
{
    LVITEMW item{};
    item.stateMask = mask;
    item.state = state;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// The one column fills the list, so that no sideways scroll bar shows; the rows may not yet
// have brought in the upright one.
void FitColumnToList(HWND list)
{
    RECT client{};
    GetClientRect(list, &client);
    int width = client.right - client.left;
    const auto rows = SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
    const bool scrollBarShown = (GetWindowLongPtrW(list, GWL_STYLE) & WS_VSCROLL) != 0;
    // Takes the bar's width off in advance when there are more rows than a page holds but the list
    // has no upright bar yet, for example 40 rows with 30 per page.
    if (!scrollBarShown && rows > SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0))
        width -= GetSystemMetrics(SM_CXVSCROLL);
    SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, width);
}

UINT TickState(bool ticked)
{
    // The state image sits in bits 12 and up: 1 is an empty box and 2 a ticked one.
    // lvDestinationItemChanged reads them back the same way.
    return static_cast<UINT>(ticked ? 2 : 1) << 12;
}

} // namespace

void TForm1::ShowSelector(const app::SelectorState& selector)
{
    // Keeps the combo box's own change notifications from reaching MainWindow as typing or a
    // choice.
    const ShowingGuard showing(m_showing);
    const HWND combo = Control(coForm);
    // A position of -1 clears the list's selection.
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(selector.position), 0);
    // Set after the selection, because selecting an item replaces the edit text with that item's.
    SetWindowTextW(combo, WideFromWindows1252(selector.text).c_str());
    // The completed part stays highlighted, so that the next keystroke replaces it; otherwise
    // the caret stands at the end.
    const auto start = selector.highlightLength > 0 ? selector.highlightStart : selector.text.size();
    const auto end = start + selector.highlightLength;
    // Both offsets are cut to 16 bits to fit MAKELPARAM.
    SendMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(static_cast<WORD>(start), static_cast<WORD>(end)));
}

void TForm1::ShowFieldRows(const Text& header, const std::vector<app::FieldRow>& rows)
{
    const ShowingGuard showing(m_showing);
    const HWND list = Control(lvDestination);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    std::wstring headerText = WideFromText(header);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT;
    column.pszText = headerText.data();
    SendMessageW(list, LVM_SETCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    // Reserves room for every row before they are inserted one by one.
    SendMessageW(list, LVM_SETITEMCOUNT, rows.size(), 0);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        std::wstring label = WideFromWindows1252(rows[row].label);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(row);
        item.pszText = label.data();
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        // Every row gets state 1 or 2, so every row shows a tick box.
        SetRowState(list, static_cast<int>(row), TickState(rows[row].ticked), LVIS_STATEIMAGEMASK);
    }
    // Done after all the rows are in, so the row count it compares with a page is final.
    FitColumnToList(list);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

void TForm1::ShowRowTicked(int row, bool ticked)
{
    const ShowingGuard showing(m_showing);
    // The tick change raises LVN_ITEMCHANGED; the guard stops it from going back to MainWindow as
    // the person's tick.
    SetRowState(Control(lvDestination), row, TickState(ticked), LVIS_STATEIMAGEMASK);
}

void TForm1::ShowCurrentRow(int row)
{
    const ShowingGuard showing(m_showing);
    const HWND list = Control(lvDestination);
    // The list has single selection, so selecting this row takes the selection from the old one.
    SetRowState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

void TForm1::ShowHint(const Text& hint)
{
    // DrawTypeStatus paints this pane from its window text.
    SetWindowTextW(Control(TypeStatus), WideFromText(hint).c_str());
}

void TForm1::EnableDisplay(bool enabled)
{
    EnableWindow(Control(bDisplay), enabled ? TRUE : FALSE);
}

void TForm1::ShowTemplate(const std::vector<std::string>& lines)
{
    ShowTfmTemplate(m_window, m_ui, lines);
}

void TForm1::ShowProblems(const ProblemReport& report)
{
    // The lambda holds this, so the problems window can ask MainWindow for another file's problems
    // while the main window lives.
    ShowProblemsWindow(
        m_window, m_ui, report, [this](const std::string& path) { return m_state.ProblemsOf(path); });
}

std::optional<std::string> TForm1::ShowImport(app::ImportSession& session)
{
    return ShowImportWindow(m_window, m_ui, session);
}

} // namespace tbdm::win32
