#include "desktop-win32/mainwindow/TForm1.h"

#include "app/help/UserGuide.h"
#include "app/mainwindow/MainWindowTexts.h"
#include "core/messages/ProgramTexts.h"
#include "core/schema/FormCatalogue.h"
#include "desktop-win32/shell/BusyCursor.h"
#include "desktop-win32/shell/DialogWindow.h"
#include "desktop-win32/shell/Dpi.h"
#include "desktop-win32/shell/DroppedFiles.h"
#include "desktop-win32/shell/ProgramFileName.h"
#include "desktop-win32/text/WindowText.h"

#include <shellapi.h>

#include <array>
#include <utility>

namespace tbdm::win32 {
namespace {

constexpr int kClientWidth = 678;
constexpr int kClientHeight = 419;
constexpr int kSelectorRowsVisible = 35;
// Posted as the window shows: the command line's flow runs once the window is on the screen.
constexpr UINT kShownMessage = WM_APP + 1;

// Each control in Tab order, where the design places it at 96 DPI. The labels are not shown:
// they name the control after them for screen readers.
struct ControlLayout {
    TForm1::ControlId id;
    const wchar_t* className;
    std::wstring text;
    DWORD style;
    RECT design; // left, top, width, height
};

const std::array<ControlLayout, 10> kControls = {{
    {TForm1::coFormLabel, L"STATIC", L"Tax form", SS_NOPREFIX, {8, 10, 102, 21}},
    {TForm1::coForm, WC_COMBOBOXW, L"",
        WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_UPPERCASE,
        {8, 10, 102, 21}},
    {TForm1::bDisplay, L"BUTTON", WideFromWindows1252(app::kDisplayButtonText),
        WS_VISIBLE | WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON, {8, 333, 102, 25}},
    {TForm1::bVerify, L"BUTTON", WideFromWindows1252(app::kVerifyButtonText),
        WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, {8, 364, 102, 25}},
    {TForm1::lvDestinationLabel, L"STATIC", L"Fields of the form", SS_NOPREFIX, {118, 10, 549, 380}},
    {TForm1::lvDestination, WC_LISTVIEWW, L"Fields of the form",
        WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS
            | LVS_NOSORTHEADER,
        {118, 10, 549, 380}},
    // In the room the design leaves above its two buttons.
    {TForm1::bProblems, L"BUTTON", WideFromWindows1252(app::kProblemsButtonText),
        WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, {8, 302, 102, 25}},
    {TForm1::TypeStatusLabel, L"STATIC", L"Field type", SS_NOPREFIX, {118, 394, 552, 20}},
    // Drawn by the window: a sunken pane in the window colour, its text a little indented.
    {TForm1::TypeStatus, L"STATIC", L"", WS_VISIBLE | SS_OWNERDRAW, {118, 394, 552, 20}},
    // Above List All Problems, in the room left there; its caption is wider than the column of
    // buttons, so it takes two lines.
    {TForm1::bImport, L"BUTTON", WideFromWindows1252(app::kImportButtonText),
        WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE, {8, 256, 102, 40}},
}};

HICON LoadProgramIcon(int metric)
{
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON,
        GetSystemMetrics(metric), GetSystemMetrics(metric), LR_DEFAULTCOLOR));
}

} // namespace

TForm1::TForm1(app::UserInterface& ui, std::vector<std::string> arguments)
    : m_ui(ui)
    , m_arguments(std::move(arguments))
    , m_settings(app::OpenUserSettings())
    , m_mappings(*m_settings)
    , m_state(ui, *this, ProgramFileName(), &m_mappings)
{
    const DialogWindowSetup setup{nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
        WS_EX_APPWINDOW, WideFromWindows1252(kMainWindowCaption)};
    m_window = CreateDialogWindow(setup, &TForm1::DialogProc, reinterpret_cast<LPARAM>(this));
    m_bigIcon = LoadProgramIcon(SM_CXICON);
    m_smallIcon = LoadProgramIcon(SM_CXSMICON);
    SendMessageW(m_window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_bigIcon));
    SendMessageW(m_window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_smallIcon));
    CreateControls();
    LayOut();
    FormCreate();
    DragAcceptFiles(m_window, TRUE);
}

TForm1::~TForm1()
{
    if (IsWindow(m_window))
        DestroyWindow(m_window);
    for (HICON icon : {m_bigIcon, m_smallIcon})
        if (icon != nullptr)
            DestroyIcon(icon);
}

void TForm1::CreateControls()
{
    for (const ControlLayout& layout : kControls) {
        // Each new control goes below the ones before it: creation order is Tab order.
        CreateWindowExW(0, layout.className, layout.text.c_str(), WS_CHILD | layout.style, 0, 0, 0, 0,
            m_window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(layout.id)), GetModuleHandleW(nullptr),
            nullptr);
    }
    const HWND fieldList = Control(lvDestination);
    SendMessageW(fieldList, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
        LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    SetWindowSubclass(fieldList, &TForm1::lvDestinationProc, 2, reinterpret_cast<DWORD_PTR>(this));
    std::wstring header = WideFromWindows1252(app::kHeaderBeforeFirstLoad);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = header.data();
    SendMessageW(fieldList, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    // Person's keys in the selector's text: Backspace and Delete are told apart from the rest.
    COMBOBOXINFO selector{};
    selector.cbSize = sizeof(selector);
    if (GetComboBoxInfo(Control(coForm), &selector))
        SetWindowSubclass(selector.hwndItem, &TForm1::coFormEditProc, 1, reinterpret_cast<DWORD_PTR>(this));
}

// Places and sizes the window and its controls at the window's DPI, in the design's fonts.
void TForm1::LayOut()
{
    const UINT dpi = DpiOf(m_window);
    const OwnedFont oldFont = std::exchange(m_font, OwnedFont(CreateDesignFont(dpi)));
    const OwnedFont oldSelectorFont
        = std::exchange(m_selectorFont, OwnedFont(CreateDesignFont(dpi, kSelectorFontFace)));
    SetClientSize(m_window, kClientWidth, kClientHeight);
    for (const ControlLayout& layout : kControls) {
        const HWND control = Control(layout.id);
        const OwnedFont& font = layout.id == coForm ? m_selectorFont : m_font;
        SendMessageW(control, WM_SETFONT, font.AsParam(), TRUE);
        int height = Scaled(static_cast<int>(layout.design.bottom), dpi);
        if (layout.id == coForm) {
            // A drop-down combo box's height includes its open list.
            const auto rowHeight = static_cast<int>(SendMessageW(control, CB_GETITEMHEIGHT, 0, 0));
            height += kSelectorRowsVisible * rowHeight + 2;
        }
        SetWindowPos(control, nullptr, Scaled(static_cast<int>(layout.design.left), dpi),
            Scaled(static_cast<int>(layout.design.top), dpi),
            Scaled(static_cast<int>(layout.design.right), dpi), height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT listClient{};
    GetClientRect(Control(lvDestination), &listClient);
    SendMessageW(Control(lvDestination), LVM_SETCOLUMNWIDTH, 0, listClient.right);
}

void TForm1::FormCreate()
{
    const HWND selector = Control(coForm);
    for (int number = kFirstSelectableForm; number < kFirstSelectableForm + kSelectableFormCount; ++number) {
        const std::wstring name = WideFromWindows1252(kFormCatalogue[static_cast<std::size_t>(number)]);
        SendMessageW(selector, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    SendMessageW(selector, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    // Common controls 6 size the open list by this count rather than by the control's height.
    SendMessageW(selector, CB_SETMINVISIBLE, kSelectorRowsVisible, 0);
}

bool TForm1::FormShow()
{
    return m_state.FormShow(m_arguments);
}

void TForm1::Show(int showCommand)
{
    CentreOnPrimaryMonitor(m_window);
    ShowWindow(m_window, showCommand);
    SendMessageW(m_window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Control(coForm)), TRUE);
    PostMessageW(m_window, kShownMessage, 0, 0);
}

INT_PTR CALLBACK TForm1::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<TForm1*>(lParam);
        self->m_window = window;
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        return FALSE;
    }
    auto* self = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, DWLP_USER));
    return self == nullptr ? FALSE : self->HandleMessage(message, wParam, lParam);
}

INT_PTR TForm1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        Command(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom == lvDestination && header->code == LVN_ITEMCHANGED)
            lvDestinationItemChanged(*reinterpret_cast<const NMLISTVIEW*>(lParam));
        return FALSE;
    }
    case WM_DRAWITEM:
        if (wParam != TypeStatus)
            return FALSE;
        DrawTypeStatus(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    default:
        return WindowMessage(message, wParam, lParam);
    }
}

// The messages of the window as a whole rather than of its controls.
INT_PTR TForm1::WindowMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETCURSOR:
        return KeepBusyCursor(m_window) ? TRUE : FALSE;
    case WM_DPICHANGED:
        DpiChanged(*reinterpret_cast<const RECT*>(lParam));
        return TRUE;
    case WM_HELP:
        app::ShowHelp(m_ui, app::HelpTopic::MainWindow, ProgramFolder());
        return TRUE;
    case WM_DROPFILES:
        m_state.FilesDropped(TakeDroppedFiles(reinterpret_cast<HDROP>(wParam)));
        return TRUE;
    case kShownMessage:
        m_state.FormShown();
        return TRUE;
    case WM_CLOSE:
        // Not the dialog manager's IDCANCEL: Escape does not end the program.
        DestroyWindow(m_window);
        return TRUE;
    case WM_DESTROY:
        PostQuitMessage(0);
        return FALSE;
    default:
        return FALSE;
    }
}

void TForm1::Command(int id, int code)
{
    if (m_showing > 0)
        return;
    switch (id) {
    case coForm:
        if (code == CBN_EDITCHANGE) {
            m_state.coFormChange(Windows1252FromWide(TextOfWindow(Control(coForm))),
                m_lastKeyDeletes ? app::SelectorEdit::Deleted : app::SelectorEdit::Typed);
        } else if (code == CBN_SELCHANGE) {
            m_state.coFormChange(static_cast<int>(SendMessageW(Control(coForm), CB_GETCURSEL, 0, 0)));
        }
        break;
    // A click, the access key, or Enter and Space on the focused button.
    case bDisplay:
        m_state.bDisplayClick();
        break;
    case bVerify:
        m_state.bVerifyClick();
        break;
    case bProblems:
        m_state.bProblemsClick();
        break;
    case bImport:
        m_state.bImportClick();
        break;
    default:
        break;
    }
}

void TForm1::lvDestinationItemChanged(const NMLISTVIEW& change)
{
    if (m_showing > 0 || change.iItem < 0 || (change.uChanged & LVIF_STATE) == 0)
        return;
    const UINT oldTick = (change.uOldState & LVIS_STATEIMAGEMASK) >> 12;
    const UINT newTick = (change.uNewState & LVIS_STATEIMAGEMASK) >> 12;
    if (oldTick != newTick && newTick != 0)
        m_state.lvDestinationCheckStateChange(change.iItem, newTick == 2);
    // The row that lost the selection comes first, so the new row's hint stays.
    if (((change.uOldState ^ change.uNewState) & LVIS_SELECTED) != 0)
        m_state.lvDestinationSelectItem(change.iItem);
}

void TForm1::DrawTypeStatus(const DRAWITEMSTRUCT& item)
{
    RECT area = item.rcItem;
    FillRect(item.hDC, &area, GetSysColorBrush(COLOR_WINDOW));
    DrawEdge(item.hDC, &area, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    area.left += Scaled(2, DpiOf(m_window));
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(COLOR_WINDOWTEXT));
    const HGDIOBJ oldFont = SelectObject(item.hDC, m_font.Get());
    DrawTextW(item.hDC, TextOfWindow(item.hwndItem).c_str(), -1, &area,
        DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(item.hDC, oldFont);
}

void TForm1::DpiChanged(const RECT& suggested)
{
    SetWindowPos(m_window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
        suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    LayOut();
}

LRESULT CALLBACK TForm1::coFormEditProc(
    HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/, DWORD_PTR data)
{
    if (message == WM_KEYDOWN) {
        auto* self = reinterpret_cast<TForm1*>(data);
        self->m_lastKeyDeletes = wParam == VK_BACK || wParam == VK_DELETE;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

// A click on a row or its tick box takes the focus to the list, as any click on a control
// does: the list view keeps it where it was for a tick box, and the next arrow key would then
// change the form, taking every tick with it.
LRESULT CALLBACK TForm1::lvDestinationProc(
    HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/, DWORD_PTR data)
{
    if (message == WM_LBUTTONDOWN && GetFocus() != list) {
        auto* self = reinterpret_cast<TForm1*>(data);
        SendMessageW(self->m_window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(list), TRUE);
    }
    return DefSubclassProc(list, message, wParam, lParam);
}

} // namespace tbdm::win32
