#include "desktop-win32/problems/ProblemsWindow.h"

#include "app/report/ProblemsWindowTexts.h"
#include "app/report/SaveReportAsCsv.h"
#include "app/ui/ErrorBox.h"
#include "desktop-win32/problems/ClipboardText.h"
#include "desktop-win32/problems/ProblemsList.h"
#include "desktop-win32/shell/DialogWindow.h"
#include "desktop-win32/shell/Dpi.h"
#include "desktop-win32/shell/ModalDialog.h"
#include "desktop-win32/shell/OwnedFont.h"
#include "desktop-win32/text/WindowText.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tbdm::win32 {
namespace {

// Design sizes at 96 DPI.
constexpr int kClientWidth = 820;
constexpr int kClientHeight = 600;
constexpr int kMargin = 9;
constexpr int kLabelHeight = 16;
constexpr int kButtonHeight = 25;
constexpr int kMostSummaryLinesShown = 18;

enum ControlId : int { kProblemsLabel = 100, kProblems, kCopy, kSaveCsv, kSummaryLabel, kSummary };

struct ControlDesign {
    int id;
    const wchar_t* className;
    std::wstring text;
    DWORD style;
};
// In tab order; a label comes just before the control it names, which gives that control its
// access key and the name screen readers read. Close is IDCANCEL, pressed by Escape too.
const std::array<ControlDesign, 7> kControls = {{
    {kProblemsLabel, L"STATIC", L"&Problems:", SS_LEFT},
    {kProblems, WC_LISTVIEWW, L"Problems",
        WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS},
    {kCopy, L"BUTTON", WideFromUtf8(app::kCopyRowsButtonText), WS_TABSTOP | BS_PUSHBUTTON},
    {kSaveCsv, L"BUTTON", WideFromUtf8(app::kSaveCsvButtonText), WS_TABSTOP | BS_PUSHBUTTON},
    {IDCANCEL, L"BUTTON", WideFromUtf8(app::kCloseButtonText), WS_TABSTOP | BS_PUSHBUTTON},
    {kSummaryLabel, L"STATIC", L"Summar&y:", SS_LEFT},
    {kSummary, L"EDIT", L"", WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL},
}};

std::wstring WithCrLf(const std::string& utf8)
{
    std::wstring text;
    for (const wchar_t character : WideFromUtf8(utf8)) {
        if (character == L'\n')
            text += L'\r';
        text += character;
    }
    return text;
}

class ProblemsWindow final : public ModalDialog {
public:
    ProblemsWindow(app::UserInterface& ui, ProblemReport report, HWND owner)
        : ModalDialog(owner)
        , m_ui(ui)
        , m_table(std::move(report))
    {
    }
    void Show()
    {
        ShowModal(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME,
            WideFromUtf8(app::kProblemsWindowCaption));
    }

private:
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_NOTIFY:
            return m_list ? m_list->Notify(*reinterpret_cast<NMHDR*>(lParam)) : FALSE;
        case WM_SIZE:
            Layout();
            return TRUE;
        case WM_GETMINMAXINFO: {
            const UINT dpi = DpiOf(Window());
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            limits->ptMinTrackSize = {Scaled(420, dpi), Scaled(320, dpi)};
            return TRUE;
        }
        case WM_DPICHANGED: {
            ApplyFont(HIWORD(wParam));
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(Window(), nullptr, suggested->left, suggested->top,
                suggested->right - suggested->left, suggested->bottom - suggested->top,
                SWP_NOZORDER | SWP_NOACTIVATE);
            m_list->FitColumns(HIWORD(wParam));
            return TRUE;
        }
        default:
            return FALSE;
        }
    }

    void FormCreate() override
    {
        // The summary scrolls only when it is longer than the lines it shows.
        const bool summaryScrolls = LineCount(m_table.SummaryText()) > kMostSummaryLinesShown;
        for (const ControlDesign& control : kControls) {
            const DWORD scroll = control.id == kSummary && summaryScrolls ? WS_VSCROLL : 0;
            CreateWindowExW(0, control.className, control.text.c_str(),
                WS_CHILD | WS_VISIBLE | control.style | scroll, 0, 0, 0, 0, Window(),
                reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)), GetModuleHandleW(nullptr),
                nullptr);
        }
        const HWND summary = GetDlgItem(Window(), kSummary);
        SetWindowTextW(summary, WithCrLf(m_table.SummaryText()).c_str());
        m_list.emplace(GetDlgItem(Window(), kProblems), m_table, [this] { CopySelectedRows(); });
        ApplyFont(DpiOf(Window()));
        SetClientSize(Window(), kClientWidth, kClientHeight);
        CentreOverOwner(Window(), Owner());
        m_list->FitColumns(DpiOf(Window()));
        SetFocus(m_list->Handle());
    }

    void ApplyFont(UINT dpi)
    {
        const OwnedFont old = std::exchange(m_font, OwnedFont(CreateDesignFont(dpi)));
        for (const ControlDesign& control : kControls)
            SendMessageW(GetDlgItem(Window(), control.id), WM_SETFONT, m_font.AsParam(), TRUE);
    }

    // The summary on top, tall enough for a usual report; the table fills what is left above the
    // buttons, Close on the right.
    void Layout()
    {
        if (!m_list)
            return;
        const UINT dpi = DpiOf(Window());
        const auto px = [dpi](int design) { return Scaled(design, dpi); };
        RECT client{};
        GetClientRect(Window(), &client);
        const int width = client.right - 2 * px(kMargin);
        const int summaryLines = std::clamp(LineCount(m_table.SummaryText()), 1, kMostSummaryLinesShown);
        const int summaryHeight = summaryLines * FontLineHeight() + px(8);
        int top = px(kMargin);
        Place(kSummaryLabel, px(kMargin), top, width, px(kLabelHeight));
        top += px(kLabelHeight);
        Place(kSummary, px(kMargin), top, width, summaryHeight);
        top += summaryHeight + px(6);
        Place(kProblemsLabel, px(kMargin), top, width, px(kLabelHeight));
        top += px(kLabelHeight);
        const int buttonTop = client.bottom - px(kMargin) - px(kButtonHeight);
        Place(kProblems, px(kMargin), top, width, std::max(0, buttonTop - px(8) - top));
        Place(kCopy, px(kMargin), buttonTop, px(90), px(kButtonHeight));
        Place(kSaveCsv, px(kMargin + 98), buttonTop, px(100), px(kButtonHeight));
        Place(IDCANCEL, client.right - px(kMargin) - px(75), buttonTop, px(75), px(kButtonHeight));
    }

    void Place(int id, int left, int top, int width, int height) const
    {
        MoveWindow(GetDlgItem(Window(), id), left, top, width, height, TRUE);
    }

    static int LineCount(const std::string& text)
    {
        const auto breaks = std::count(text.begin(), text.end(), '\n');
        return static_cast<int>(breaks) + (text.empty() || text.back() == '\n' ? 0 : 1);
    }

    int FontLineHeight() const
    {
        const HDC dc = GetDC(Window());
        const HGDIOBJ previous = SelectObject(dc, m_font.Get());
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, previous);
        ReleaseDC(Window(), dc);
        return metrics.tmHeight + metrics.tmExternalLeading;
    }

    void Command(int id) override
    {
        switch (id) {
        case kCopy:
            CopySelectedRows();
            break;
        case kSaveCsv:
            app::RunHandler(m_ui, [this] { app::SaveReportAsCsv(m_ui, m_table); });
            break;
        case IDCANCEL:
            Close();
            break;
        default:
            break;
        }
    }

    void CopySelectedRows()
    {
        app::RunHandler(m_ui, [this] {
            const std::vector<std::size_t> rows = m_list->SelectedRows();
            if (!rows.empty())
                SetClipboardText(Window(), WithCrLf(m_table.RowsAsText(rows)));
        });
    }

    app::UserInterface& m_ui;
    app::ProblemsTable m_table;
    OwnedFont m_font;
    std::optional<ProblemsList> m_list;
};

} // namespace

void ShowProblemsWindow(HWND owner, app::UserInterface& ui, ProblemReport report)
{
    ProblemsWindow window(ui, std::move(report), owner);
    window.Show();
}

} // namespace tbdm::win32
