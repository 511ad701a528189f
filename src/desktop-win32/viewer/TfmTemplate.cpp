/*
 * Shows a template's lines in a modal dialog: a read-only multi-line edit over a panel of Print,
 * Save and Close buttons. Print and save go to an app-layer TemplateViewer that holds the lines,
 * and help goes to the shared help routine. FormCreate makes the controls with zero size and
 * Layout places them, scaling the design's pixel sizes to the window's DPI and swapping in fonts
 * made for that DPI; WM_DPICHANGED runs Layout again. The edit's text limit is lifted and its
 * fonts set before it is filled, and the dialog moves to its owner's top-left corner.
 */
#include "desktop-win32/viewer/TfmTemplate.h"

#include "app/help/UserGuide.h"
#include "app/viewer/TemplateViewer.h"
#include "app/viewer/TemplateViewerTexts.h"
#include "desktop-win32/print/PageDrawing.h"
#include "desktop-win32/shell/DialogWindow.h"
#include "desktop-win32/shell/Dpi.h"
#include "desktop-win32/shell/ModalDialog.h"
#include "desktop-win32/shell/OwnedFont.h"
#include "desktop-win32/shell/ProgramFileName.h"
#include "desktop-win32/text/WindowText.h"

#include <array>
#include <utility>

namespace tbdm::win32 {
namespace {

// Design size of the whole client area, memo and button panel together.
constexpr int kClientWidth = 688;
constexpr int kClientHeight = 446;
// The memo takes the rest: 446 - 41 = 405 design pixels high.
constexpr int kPanelHeight = 41;
constexpr int kMemoId = 100;
constexpr int kPrintId = 101;
constexpr int kSaveId = 102;

// Left is the button's design x; every button shares one row and one size, set in Layout.
struct ButtonDesign {
    int id;
    std::string_view caption;
    int left;
};
// Close is IDCANCEL: Escape and the title bar's close button press it too.
constexpr std::array<ButtonDesign, 3> kButtons = {{{kPrintId, app::kPrintButtonText, 10},
    {kSaveId, app::kSaveButtonText, 93}, {IDCANCEL, app::kCloseViewerButtonText, 604}}};

// Lines are joined with CRLF, the break a multi-line edit shows, with none after the last: {"a",
// "b"} becomes "a\r\nb", and no lines give an empty text.
std::wstring MemoText(const std::vector<std::string>& lines)
{
    std::wstring text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += L"\r\n";
        text += WideFromWindows1252(lines[i]);
    }
    return text;
}

class TfmTemplate final : public ModalDialog {
public:
    TfmTemplate(app::UserInterface& ui, std::vector<std::string> lines, HWND owner)
        : ModalDialog(owner)
        , m_ui(ui)
        , m_viewer(ui)
    {
        // The lines are in the viewer before the window exists, so FormCreate can read them back.
        m_viewer.SetLines(std::move(lines));
    }
    void Show()
    {
        // No WS_THICKFRAME, so the dialog cannot be resized; only DPI changes alter its size.
        ShowModal(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
            WideFromWindows1252(app::kTemplateViewerCaption));
    }

private:
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        // A read-only edit asks for its colours with WM_CTLCOLORSTATIC, not WM_CTLCOLOREDIT.
        case WM_CTLCOLORSTATIC:
            return ReadOnlyMemoColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_PAINT:
            // TRUE marks the paint as handled, so the default handling does not paint again.
            PaintPanelRidge();
            return TRUE;
        case WM_DPICHANGED: {
            // The high word of wParam is the new DPI and lParam the suggested rectangle; only its
            // position is taken, as Layout has already sized the window for that DPI.
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            Layout(HIWORD(wParam));
            SetWindowPos(Window(), nullptr, suggested->left, suggested->top, 0, 0,
                SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            return TRUE;
        }
        default:
            // FALSE leaves every other message to the default dialog handling.
            return FALSE;
        }
    }

    void FormCreate() override
    {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        // Zero-sized at first; Layout gives the memo and buttons their places.
        const HWND memo = CreateWindowExW(0, L"EDIT", L"",
            WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL
                | ES_AUTOVSCROLL | ES_NOHIDESEL,
            0, 0, 0, 0, Window(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kMemoId)), instance, nullptr);
        // A limit of zero lifts the edit's default limit, so a long template is not cut off.
        SendMessageW(memo, EM_SETLIMITTEXT, 0, 0);
        for (const ButtonDesign& button : kButtons)
            CreateWindowExW(0, L"BUTTON", WideFromWindows1252(button.caption).c_str(),
                WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, Window(),
                reinterpret_cast<HMENU>(static_cast<INT_PTR>(button.id)), instance, nullptr);
        // Layout runs before the text is set and the focus moved, so both meet controls that
        // already have their sizes and fonts.
        Layout(DpiOf(Window()));
        SetWindowTextW(memo, MemoText(m_viewer.Lines()).c_str());
        FormShow();
        // The first focus goes to Print rather than the memo.
        SetFocus(GetDlgItem(Window(), kPrintId));
    }

    // The main window's top-left corner, every time the viewer shows.
    void FormShow()
    {
        RECT ownerFrame{};
        // Without an owner, or when its frame cannot be read, the window stays where it was shown.
        if (Owner() != nullptr && GetWindowRect(Owner(), &ownerFrame))
            SetWindowPos(Window(), nullptr, ownerFrame.left, ownerFrame.top, 0, 0,
                SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // The design's sizes at the window's density; the client area keeps its design size.
    void Layout(UINT dpi)
    {
        // std::exchange keeps the old fonts alive in locals until Layout returns, after every
        // control has been switched to the new ones.
        const OwnedFont oldFont = std::exchange(m_font, OwnedFont(CreateDesignFont(dpi)));
        // 10 points at the design's density.
        const OwnedFont oldMemoFont
            = std::exchange(m_memoFont, OwnedFont(CreateTemplateFont(Scaled(13, dpi))));
        SetClientSize(Window(), kClientWidth, kClientHeight);
        const int memoHeight = kClientHeight - kPanelHeight;
        const HWND memo = GetDlgItem(Window(), kMemoId);
        // The memo fills the full width and all the height above the panel.
        MoveWindow(memo, 0, 0, Scaled(kClientWidth, dpi), Scaled(memoHeight, dpi), TRUE);
        SendMessageW(memo, WM_SETFONT, m_memoFont.AsParam(), TRUE);
        for (const ButtonDesign& button : kButtons) {
            const HWND control = GetDlgItem(Window(), button.id);
            // Each button sits 9 design pixels below the panel's top, 75 by 25 design pixels.
            MoveWindow(control, Scaled(button.left, dpi), Scaled(memoHeight + 9, dpi), Scaled(75, dpi),
                Scaled(25, dpi), TRUE);
            SendMessageW(control, WM_SETFONT, m_font.AsParam(), TRUE);
        }
        // Repaints the whole window so the ridge follows the panel's new height.
        InvalidateRect(Window(), nullptr, TRUE);
    }

    void Command(int id) override
    {
        switch (id) {
        case kPrintId:
            m_viewer.bPrintClick();
            break;
        case kSaveId:
            m_viewer.bSaveClick();
            break;
        case IDCANCEL:
            // Close is reached by the button, Escape and the title bar alike, all being IDCANCEL.
            Close();
            break;
        default:
            break; // Enter in the memo asks for IDOK, which the viewer has not
        }
    }

    // A read-only edit would take the button face; the memo keeps the window's colours.
    INT_PTR ReadOnlyMemoColours(HDC dc, HWND control) const
    {
        // Returning FALSE for any other control leaves its colours to the default.
        if (control != GetDlgItem(Window(), kMemoId))
            return FALSE;
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        // GetSysColorBrush returns a system-owned brush, so nothing has to be deleted here.
        return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW));
    }

    // The button panel's raised ridge along its top edge.
    void PaintPanelRidge() const
    {
        PAINTSTRUCT paint{};
        const HDC dc = BeginPaint(Window(), &paint);
        RECT client{};
        GetClientRect(Window(), &client);
        RECT ridge{
            client.left, client.bottom - Scaled(kPanelHeight, DpiOf(Window())), client.right, client.bottom};
        DrawEdge(dc, &ridge, EDGE_BUMP, BF_TOP);
        // EndPaint pairs with BeginPaint and validates the painted area.
        EndPaint(Window(), &paint);
    }

    void Help() override
    {
        app::ShowHelp(m_ui, app::HelpTopic::TemplateViewer, ProgramFolder());
    }

    // A reference: the interface must outlive the dialog.
    app::UserInterface& m_ui;
    app::TemplateViewer m_viewer;
    OwnedFont m_font;
    OwnedFont m_memoFont;
};

} // namespace

void ShowTfmTemplate(HWND owner, app::UserInterface& ui, std::vector<std::string> lines)
{
    // The dialog lives on the stack, so it is destroyed when this function returns.
    TfmTemplate window(ui, std::move(lines), owner);
    window.Show();
}

} // namespace tbdm::win32
