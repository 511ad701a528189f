/*
 * Runs the import window as a modal dialog over an ImportSession. Each action a person takes goes
 * to the session through Act, which runs it under RunHandler and then redraws every control from
 * the session with ShowState. While ShowState and its parts fill the controls, m_showing is above
 * zero, so Notified and Notify ignore the notifications this causes, and a redraw never feeds back
 * as a choice. The controls are created once from kImportControls and laid out again on each
 * resize and change of DPI. The window closes on Cancel, or once Save and convert has saved, and
 * ShowImportWindow returns that save's result.
 */
#include "desktop-win32/import/ImportWindow.h"

#include "app/help/UserGuide.h"
#include "app/import/ImportTexts.h"
#include "app/ui/ErrorBox.h"
#include "app/ui/ShowingGuard.h"
#include "desktop-win32/import/ImportControls.h"
#include "desktop-win32/import/ImportLayout.h"
#include "desktop-win32/import/ImportTables.h"
#include "desktop-win32/problems/SeverityIcons.h"
#include "desktop-win32/shell/Dpi.h"
#include "desktop-win32/shell/ModalDialog.h"
#include "desktop-win32/shell/OwnedFont.h"
#include "desktop-win32/shell/ProgramFileName.h"
#include "desktop-win32/text/WindowText.h"

#include <string_view>
#include <utility>
#include <vector>

namespace tbdm::win32 {
namespace {

// The delimiters' or encodings' names, in the order the window offers them.
template <typename Choices> std::vector<std::wstring> NamesOf(const Choices& choices)
{
    std::vector<std::wstring> names;
    for (const auto& choice : choices)
        names.push_back(WideFromUtf8(choice.name));
    return names;
}

// The position of the choice that is value; -1 for none.
template <typename Choices, typename Value>
int IndexOf(const Choices& choices, Value Choices::value_type::*member, const std::optional<Value>& value)
{
    // The comparison is of optionals, so an empty value matches no choice and gives -1, which
    // leaves the combo box with nothing selected.
    for (std::size_t index = 0; index < choices.size(); ++index)
        if (value == choices[index].*member)
            return static_cast<int>(index);
    return -1;
}

void FillChoices(HWND combo, const std::vector<std::wstring>& choices, int selected)
{
    // Cleared first, so that filling again never adds entries twice; a selected value of -1 clears
    // the selection.
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const std::wstring& choice : choices)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice.c_str()));
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

int ChoiceOf(HWND combo)
{
    // CB_ERR (-1) when nothing is chosen; callers test for a negative value.
    return static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
}

// Holds the ui and the session by reference; both belong to the caller of ShowImportWindow and
// outlive the window.
class ImportWindow final : public ModalDialog {
public:
    ImportWindow(app::UserInterface& ui, app::ImportSession& session, HWND owner)
        : ModalDialog(owner)
        , m_ui(ui)
        , m_session(session)
    {
    }
    // Blocks in ShowModal until Close; only SaveAndConvert sets m_converted, so any other way of
    // closing returns nothing.
    std::optional<std::string> Show()
    {
        ShowModal(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN | DS_MODALFRAME,
            WideFromUtf8(app::kImportWindowTitle).c_str());
        return m_converted;
    }

private:
    HWND Item(int id) const
    {
        return GetDlgItem(Window(), id);
    }
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void FormCreate() override;
    void CreateControls();
    void ApplyFont(UINT dpi);
    void Command(int id) override;
    void Notified(int id, int code) override;
    void Help() override
    {
        app::ShowHelp(m_ui, app::HelpTopic::Import, ProgramFolder());
    }
    INT_PTR Notify(const NMHDR& notification);
    void DpiChanged(UINT dpi, const RECT& suggested);

    // Runs a person's action on the session and shows its state again.
    template <typename Action> void Act(Action action)
    {
        // ShowState runs after RunHandler returns, so the window shows whatever the action left in
        // the session.
        app::RunHandler(m_ui, action);
        ShowState();
    }
    void ShowState();
    void ShowSettings();
    void ShowMapping();
    void ShowFieldOfSelectedRow();
    void EnableButtons();
    void Enable(int id, bool enabled, int fallback);
    void ApplyHeaderRow();
    void ApplyFieldChoice();
    void GoToProblemsColumn();
    void SaveAndConvert();

    app::UserInterface& m_ui;
    app::ImportSession& m_session;
    OwnedFont m_font;
    SeverityIcons m_icons;
    std::optional<std::string> m_converted;
    // False until FormCreate has sized the window, so the WM_SIZE sent by SetClientSize skips
    // layout; FormCreate then lays out once itself.
    bool m_created = false;
    // Set before Close, so that notifications sent as the window closes, such as the header row
    // box losing the focus, are not applied.
    bool m_closing = false;
    // Above zero while the session's state is being shown: the controls' notifications then
    // are not the person's actions.
    int m_showing = 0;
};

INT_PTR ImportWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NOTIFY:
        return Notify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_SIZE:
        if (m_created)
            LayOutImportWindow(Window(), DpiOf(Window()));
        return TRUE;
    case WM_GETMINMAXINFO: {
        const UINT dpi = DpiOf(Window());
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        // Only the smallest tracking size is set, scaled from kImportSmallestSize at the window's
        // DPI.
        limits->ptMinTrackSize = {Scaled(kImportSmallestSize.cx, dpi), Scaled(kImportSmallestSize.cy, dpi)};
        return TRUE;
    }
    case WM_VSCROLL: // the header row's arrows
        // Only SB_THUMBPOSITION applies the row the arrows set; every other scroll code is
        // ignored.
        if (reinterpret_cast<HWND>(lParam) == Item(kHeaderRowSpin) && LOWORD(wParam) == SB_THUMBPOSITION)
            ApplyHeaderRow();
        return TRUE;
    case WM_DPICHANGED:
        // The high word of wParam holds the new vertical DPI, and lParam points to the rectangle
        // Windows suggests.
        DpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return TRUE;
    default:
        // FALSE leaves the message to the dialog's default handling.
        return FALSE;
    }
}

void ImportWindow::FormCreate()
{
    CreateControls();
    ApplyFont(DpiOf(Window()));
    // The client area is sized at the design size before centring, so CentreOverOwner centres the
    // window's final size.
    SetClientSize(Window(), kImportDesignSize.cx, kImportDesignSize.cy);
    CentreOverOwner(Window(), Owner());
    m_created = true;
    LayOutImportWindow(Window(), DpiOf(Window()));
    // Fills every control from the session, with m_showing raised, after the layout.
    ShowState();
    SetFocus(Item(kMapping));
}

void ImportWindow::CreateControls()
{
    for (const ImportControlDesign& control : kImportControls) {
        // Each new control goes below the ones before it: creation order is Tab order.
        // A label's caption ends in a colon, as the system's dialogs write them.
        const std::wstring text
            = WideFromUtf8(control.text) + (std::wstring_view(control.className) == L"STATIC" ? L":" : L"");
        CreateWindowExW(0, control.className, text.c_str(), WS_CHILD | WS_VISIBLE | control.style, 0, 0, 0, 0,
            Window(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)), GetModuleHandleW(nullptr),
            nullptr);
    }
    // The arrows range from 1 to the largest int; row 0 is never a header row the box can apply.
    SendMessageW(Item(kHeaderRowSpin), UDM_SETRANGE32, 1, 0x7FFFFFFF);
    for (const int table : {kMapping, kPreview, kProblems})
        ListView_SetExtendedListViewStyle(
            Item(table), LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER);
    // Only the mapping and problems tables show severity icons.
    m_icons.ShowIn({Item(kMapping), Item(kProblems)}, DpiOf(Window()));
    // Nothing is selected yet; ShowSettings selects the session's delimiter and encoding.
    FillChoices(Item(kDelimiter), NamesOf(app::kDelimiterChoices), -1);
    FillChoices(Item(kEncoding), NamesOf(app::kEncodingChoices), -1);
    std::vector<std::wstring> fields;
    for (const std::string& choice : m_session.FieldChoices())
        fields.push_back(WideFromUtf8(choice));
    // The order of this list is that of FieldChoices, whose entry 0 is no field, as
    // ApplyFieldChoice and ShowFieldOfSelectedRow count.
    FillChoices(Item(kField), fields, -1);
    // The labels with their type hints are long: the open list is wider than the box.
    SendMessageW(Item(kField), CB_SETDROPPEDWIDTH, static_cast<WPARAM>(Scaled(560, DpiOf(Window()))), 0);
}

void ImportWindow::ApplyFont(UINT dpi)
{
    // The old font lives in old until every control has the new one, so it is released only after
    // no control uses it.
    const OwnedFont old = std::exchange(m_font, OwnedFont(CreateDesignFont(dpi)));
    for (const ImportControlDesign& control : kImportControls)
        SendMessageW(Item(control.id), WM_SETFONT, m_font.AsParam(), TRUE);
}

void ImportWindow::DpiChanged(UINT dpi, const RECT& suggested)
{
    ApplyFont(dpi);
    m_icons.ShowIn({Item(kMapping), Item(kProblems)}, dpi);
    // The window takes the rectangle Windows suggests for the new density before its controls are
    // placed again.
    SetWindowPos(Window(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
        suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    LayOutImportWindow(Window(), dpi);
    ShowState(); // the columns' widths at the new density
}

void ImportWindow::Command(int id)
{
    switch (id) {
    case IDOK: // Enter on a control that is no button
        // Enter in the problems table goes to that problem's column, and Enter in the header row
        // box applies the number; anywhere else it does nothing and never closes the window.
        if (GetFocus() == Item(kProblems))
            GoToProblemsColumn();
        else if (GetFocus() == Item(kHeaderRow))
            ApplyHeaderRow();
        break;
    case kForget:
        Act([this] { m_session.ForgetMapping(); });
        break;
    case kCheck:
        Act([this] { m_session.Check(); });
        break;
    case kSaveExtract:
        Act([this] { m_session.SaveExtract(); });
        break;
    case kSaveAndConvert:
        SaveAndConvert();
        break;
    case kSaveMap:
        Act([this] { m_session.SaveMap(); });
        break;
    case IDCANCEL:
        // Set first, so that notifications sent while the window closes are dropped.
        m_closing = true;
        Close();
        break;
    default:
        break;
    }
}

void ImportWindow::Notified(int id, int code)
{
    if (m_showing > 0 || m_closing)
        return;
    // A selection change counts as a choice only while the list is closed. With the test below,
    // the header row box acts only when it loses the focus; other controls act on such a choice or
    // on CBN_CLOSEUP.
    const bool chosen = code == CBN_SELCHANGE && SendMessageW(Item(id), CB_GETDROPPEDSTATE, 0, 0) == FALSE;
    // Arrows on a closed choice choose at once; in the open list, closing it chooses.
    if (!chosen && code != CBN_CLOSEUP && !(id == kHeaderRow && code == EN_KILLFOCUS))
        return;
    switch (id) {
    case kSheet:
        // CBN_CLOSEUP comes even when the list closes without a change, so the session's own sheet
        // is not chosen again.
        if (const int sheet = ChoiceOf(Item(kSheet)); sheet >= 0 && m_session.Sheet() != std::size_t(sheet))
            Act([this, sheet] { m_session.ChooseSheet(static_cast<std::size_t>(sheet)); });
        break;
    case kHeaderRow:
        ApplyHeaderRow();
        break;
    case kDelimiter:
        // The combo box's index runs into kDelimiterChoices, in the order FillChoices gave it; an
        // unchanged delimiter is not sent.
        if (const int at = ChoiceOf(Item(kDelimiter)); at >= 0
            && m_session.Delimiter() != app::kDelimiterChoices[static_cast<std::size_t>(at)].delimiter)
            Act([this, at] {
                m_session.SetDelimiter(app::kDelimiterChoices[static_cast<std::size_t>(at)].delimiter);
            });
        break;
    case kEncoding:
        if (const int at = ChoiceOf(Item(kEncoding));
            at >= 0 && m_session.Encoding() != app::kEncodingChoices[static_cast<std::size_t>(at)].encoding)
            Act([this, at] {
                m_session.SetEncoding(app::kEncodingChoices[static_cast<std::size_t>(at)].encoding);
            });
        break;
    case kField:
        ApplyFieldChoice();
        break;
    default:
        break;
    }
}

INT_PTR ImportWindow::Notify(const NMHDR& notification)
{
    if (m_showing > 0)
        return FALSE;
    const auto id = static_cast<int>(notification.idFrom);
    // Only changes to the selected state show a row's field; changes of focus or other item states
    // are ignored.
    if (id == kMapping && notification.code == LVN_ITEMCHANGED) {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(notification);
        if (((change.uOldState ^ change.uNewState) & LVIS_SELECTED) != 0)
            ShowFieldOfSelectedRow();
    } else if (id == kProblems && (notification.code == NM_DBLCLK || notification.code == NM_RETURN)) {
        GoToProblemsColumn();
    }
    // FALSE leaves the notification to its default processing.
    return FALSE;
}

void ImportWindow::SaveAndConvert()
{
    std::optional<std::string> saved;
    // saved holds a value only when SaveExtract gave one; otherwise the window stays open and
    // shows the session's state.
    Act([this, &saved] { saved = m_session.SaveExtract(); });
    if (saved) {
        m_converted = std::move(saved);
        m_closing = true;
        Close();
    }
}

// An empty box: the header row is searched for again.
void ImportWindow::ApplyHeaderRow()
{
    const std::wstring text = TextOfWindow(Item(kHeaderRow));
    BOOL isNumber = FALSE;
    // Unsigned reading: 0, text that is no number, or the row already in force goes to
    // ShowSettings, which writes the row in force back; typing 0 while row 3 is in force puts 3
    // back.
    const UINT row = GetDlgItemInt(Window(), kHeaderRow, &isNumber, FALSE);
    if (text.empty())
        Act([this] { m_session.SetHeaderRow(std::nullopt); });
    else if (isNumber && row > 0 && row != m_session.HeaderRow())
        Act([this, row] { m_session.SetHeaderRow(row); });
    else
        ShowSettings(); // what is in force again
}

void ImportWindow::ApplyFieldChoice()
{
    // Needs a selected mapping row and a chosen field; an index outside the session's mapping is
    // ignored.
    const int row = SelectedRow(Item(kMapping));
    const int choice = ChoiceOf(Item(kField));
    if (row < 0 || choice < 0 || static_cast<std::size_t>(row) >= m_session.Mapping().size())
        return;
    const std::optional<std::size_t> field
        = choice == 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(choice) - 1);
    // An unchanged field is not sent, so opening and closing the list does not run the session
    // again.
    if (m_session.Mapping()[static_cast<std::size_t>(row)].field != field)
        Act([this, row, field] { m_session.SetColumnField(static_cast<std::size_t>(row), field); });
}

void ImportWindow::GoToProblemsColumn()
{
    const int row = SelectedRow(Item(kProblems));
    if (row < 0 || static_cast<std::size_t>(row) >= m_session.Problems().size())
        return;
    const std::optional<std::size_t> mappingRow
        = m_session.Problems()[static_cast<std::size_t>(row)].mappingRow;
    if (!mappingRow)
        return;
    // Moves the focus the way the dialog manager does; the row SelectRow then selects reaches
    // Notify, which shows that row's field.
    SendMessageW(Window(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(kMapping)), TRUE);
    SelectRow(Item(kMapping), static_cast<int>(*mappingRow));
}

void ImportWindow::ShowState()
{
    // Raises m_showing for the whole redraw; ShowSettings and ShowFieldOfSelectedRow hold their
    // own guards, so they are covered when they are called alone.
    const app::ShowingGuard showing(m_showing);
    const UINT dpi = DpiOf(Window());
    ShowSettings();
    ShowMapping();
    // The tables are shown at the window's current DPI, which sets their columns' widths.
    ShowTable(Item(kPreview), PreviewTable(m_session), dpi);
    ShowTable(Item(kProblems), ProblemsTable(m_session), dpi);
    EnableButtons();
}

void ImportWindow::ShowSettings()
{
    const app::ShowingGuard showing(m_showing);
    std::vector<std::wstring> sheets;
    for (const InspectedSheet& sheet : m_session.Sheets())
        sheets.push_back(WideFromUtf8(sheet.name));
    // A session with no sheet chosen gives -1, which leaves the sheet box empty.
    FillChoices(Item(kSheet), sheets, m_session.Sheet() ? static_cast<int>(*m_session.Sheet()) : -1);
    const bool csv = !m_session.IsWorkbook();
    for (const int id : {kSheetLabel, kSheet})
        EnableWindow(Item(id), sheets.size() > 1 ? TRUE : FALSE);
    for (const int id : {kDelimiterLabel, kDelimiter, kEncodingLabel, kEncoding})
        EnableWindow(Item(id), csv ? TRUE : FALSE);
    // IndexOf gives -1 for a value not among the choices, which leaves the box empty.
    SendMessageW(Item(kDelimiter), CB_SETCURSEL,
        static_cast<WPARAM>(
            IndexOf(app::kDelimiterChoices, &app::DelimiterChoice::delimiter, m_session.Delimiter())),
        0);
    SendMessageW(Item(kEncoding), CB_SETCURSEL,
        static_cast<WPARAM>(
            IndexOf(app::kEncodingChoices, &app::EncodingChoice::encoding, m_session.Encoding())),
        0);
    const std::uint64_t headerRow = m_session.HeaderRow();
    // Empty while no row is found. Built without a wide literal on one branch, which the link
    // time optimiser took for a read past a two-byte string.
    std::wstring shown;
    if (headerRow != 0)
        shown = std::to_wstring(headerRow);
    // Set only when it changes, so that the caret stays where the person typed.
    if (TextOfWindow(Item(kHeaderRow)) != shown)
        SetWindowTextW(Item(kHeaderRow), shown.c_str());
}

void ImportWindow::ShowMapping()
{
    const HWND list = Item(kMapping);
    ShowTable(list, MappingTable(m_session), DpiOf(Window()));
    ShowFieldOfSelectedRow();
    // Forget is enabled only while the session uses a remembered mapping; when it is disabled with
    // the focus, the focus goes to the mapping table.
    Enable(kForget, m_session.UsesRememberedMapping(), kMapping);
}

void ImportWindow::ShowFieldOfSelectedRow()
{
    const app::ShowingGuard showing(m_showing);
    // -1 when no row is selected; the field box is then cleared and disabled.
    const int row = SelectedRow(Item(kMapping));
    const bool shown = row >= 0 && static_cast<std::size_t>(row) < m_session.Mapping().size();
    const std::optional<std::size_t> field
        = shown ? m_session.Mapping()[static_cast<std::size_t>(row)].field : std::nullopt;
    // Field 4 selects entry 5, no field selects entry 0, and no shown row clears the selection.
    SendMessageW(Item(kField), CB_SETCURSEL, shown ? (field ? *field + 1 : 0) : static_cast<WPARAM>(-1), 0);
    EnableWindow(Item(kFieldLabel), shown ? TRUE : FALSE);
    Enable(kField, shown, kMapping);
}

void ImportWindow::EnableButtons()
{
    // Both save buttons follow CanSave; when they are disabled with the focus, the focus goes to
    // Check.
    const bool canSave = m_session.CanSave();
    Enable(kSaveExtract, canSave, kCheck);
    Enable(kSaveAndConvert, canSave, kCheck);
}

// A control disabled while it has the focus would leave the keyboard nowhere: it goes to the
// fallback first.
void ImportWindow::Enable(int id, bool enabled, int fallback)
{
    if (!enabled && GetFocus() == Item(id))
        SendMessageW(Window(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(fallback)), TRUE);
    // Runs after any move of the focus, so the keyboard is never left on a disabled control.
    EnableWindow(Item(id), enabled ? TRUE : FALSE);
}

} // namespace

std::optional<std::string> ShowImportWindow(HWND owner, app::UserInterface& ui, app::ImportSession& session)
{
    // The window lives only for this call; the ui and session are the caller's and outlive it.
    ImportWindow window(ui, session, owner);
    return window.Show();
}

} // namespace tbdm::win32
