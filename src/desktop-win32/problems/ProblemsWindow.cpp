#include "desktop-win32/problems/ProblemsWindow.h"

#include "app/help/UserGuide.h"
#include "app/report/ProblemsWindowTexts.h"
#include "app/report/SaveReportAsCsv.h"
#include "app/ui/ErrorBox.h"
#include "desktop-win32/problems/ClipboardText.h"
#include "desktop-win32/problems/ProblemsList.h"
#include "desktop-win32/shell/DialogWindow.h"
#include "desktop-win32/shell/Dpi.h"
#include "desktop-win32/shell/DroppedFiles.h"
#include "desktop-win32/shell/ModalDialog.h"
#include "desktop-win32/shell/OwnedFont.h"
#include "desktop-win32/shell/ProgramFileName.h"
#include "desktop-win32/text/WindowText.h"

#include <shellapi.h>

#include <algorithm>
#include <array>
#include <utility>

namespace tbdm::win32 {
namespace {

// Design sizes at 96 DPI.
constexpr int kClientWidth = 820;
constexpr int kClientHeight = 660;
constexpr int kMargin = 9;
constexpr int kLabelHeight = 16;
constexpr int kFilterHeight = 20;
constexpr int kFilterWidth = 100; // the least
constexpr int kButtonHeight = 25;
constexpr int kMostSummaryLinesShown = 18;
// The explanation's title, what it says and its fix mostly fit without scrolling.
constexpr int kExplanationLines = 6;
// Below this the table would show too few rows to be of use.
constexpr int kLeastTableHeight = 90;

enum ControlId : int {
    kSummaryLabel = 100,
    kSummary,
    kShowLabel,
    kErrors, // the filters, in the order of the severities
    kWarnings,
    kNotices,
    kProblemsLabel,
    kProblems,
    kExplanationLabel,
    kExplanation,
    kCopy,
    kSaveCsv,
    kNoProblems, // in the table's place when the extract has none
};
constexpr std::array<int, kSeverityCount> kFilters = {kErrors, kWarnings, kNotices};

struct ControlDesign {
    int id;
    const wchar_t* className;
    std::wstring text;
    DWORD style;
};
constexpr DWORD kReadOnlyTextStyle = WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL;
constexpr DWORD kFilterStyle = WS_TABSTOP | BS_AUTOCHECKBOX;
// In tab order, top to bottom as they show; a label comes just before the control it names,
// which gives that control its access key and the name screen readers read. The filters'
// captions count the report's findings and are set when it shows. Close is IDCANCEL, pressed
// by Escape too.
const std::array<ControlDesign, 14> kControls = {{
    {kSummaryLabel, L"STATIC", L"Summar&y:", SS_LEFT},
    {kSummary, L"EDIT", {}, kReadOnlyTextStyle},
    {kShowLabel, L"STATIC", WideFromUtf8(app::kShowFiltersLabel), SS_LEFT},
    {kErrors, L"BUTTON", {}, kFilterStyle},
    {kWarnings, L"BUTTON", {}, kFilterStyle},
    {kNotices, L"BUTTON", {}, kFilterStyle},
    {kProblemsLabel, L"STATIC", L"&Problems:", SS_LEFT},
    {kProblems, WC_LISTVIEWW, L"Problems",
        WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS},
    {kNoProblems, L"STATIC", WideFromUtf8(app::kNoProblemsText), WS_BORDER | SS_CENTER | SS_CENTERIMAGE},
    {kExplanationLabel, L"STATIC", WideFromUtf8(app::kExplanationLabel) + L":", SS_LEFT},
    {kExplanation, L"EDIT", {}, kReadOnlyTextStyle | WS_VSCROLL},
    {kCopy, L"BUTTON", WideFromUtf8(app::kCopyRowsButtonText), WS_TABSTOP | BS_PUSHBUTTON},
    {kSaveCsv, L"BUTTON", WideFromUtf8(app::kSaveCsvButtonText), WS_TABSTOP | BS_PUSHBUTTON},
    {IDCANCEL, L"BUTTON", WideFromUtf8(app::kCloseButtonText), WS_TABSTOP | BS_PUSHBUTTON},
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
    ProblemsWindow(app::UserInterface& ui, ProblemReport report, ReportOfExtract reportOf, HWND owner)
        : ModalDialog(owner)
        , m_ui(ui)
        , m_table(std::move(report))
        , m_reportOf(std::move(reportOf))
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
            return m_list ? Notify(*reinterpret_cast<NMHDR*>(lParam)) : FALSE;
        case WM_SIZE:
            Layout();
            return TRUE;
        case WM_DROPFILES:
            ExtractDropped(TakeDroppedFiles(reinterpret_cast<HDROP>(wParam)));
            return TRUE;
        case WM_GETMINMAXINFO:
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = SmallestSize();
            return TRUE;
        case WM_DPICHANGED: {
            ApplyFont(HIWORD(wParam));
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(Window(), nullptr, suggested->left, suggested->top,
                suggested->right - suggested->left, suggested->bottom - suggested->top,
                SWP_NOZORDER | SWP_NOACTIVATE);
            m_list->FitToDpi(HIWORD(wParam));
            return TRUE;
        }
        default:
            return FALSE;
        }
    }

    // The explanation follows the row that has the keyboard's place, whether a key, a click or
    // a sort moved it or what it shows.
    INT_PTR Notify(const NMHDR& notification)
    {
        const INT_PTR result = m_list->Notify(notification);
        if (notification.hwndFrom == m_list->Handle()
            && (notification.code == LVN_ITEMCHANGED || notification.code == LVN_COLUMNCLICK))
            ShowExplanation();
        return result;
    }

    void FormCreate() override
    {
        CreateControls();
        ShowReportTexts();
        m_list.emplace(Item(kProblems), m_table, [this] { CopySelectedRows(); });
        ApplyFont(DpiOf(Window()));
        SetClientSize(Window(), kClientWidth, kClientHeight);
        // At most the work area's size, so that its buttons are never off the screen.
        ShrinkToWorkArea(Window(), Owner());
        CentreOverOwner(Window(), Owner());
        m_list->FitToDpi(DpiOf(Window()));
        ShowExplanation();
        ShowWhetherClean();
        if (m_reportOf)
            DragAcceptFiles(Window(), TRUE);
    }

    void CreateControls()
    {
        for (const ControlDesign& control : kControls) {
            CreateWindowExW(0, control.className, control.text.c_str(), WS_CHILD | WS_VISIBLE | control.style,
                0, 0, 0, 0, Window(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)),
                GetModuleHandleW(nullptr), nullptr);
        }
    }

    // The summary, which scrolls only when it is longer than the lines it shows, and the
    // filters' captions with their counts.
    void ShowReportTexts()
    {
        const HWND summary = Item(kSummary);
        const bool scrolls = LineCount(m_table.SummaryText()) > kMostSummaryLinesShown;
        const auto style = GetWindowLongPtrW(summary, GWL_STYLE);
        SetWindowLongPtrW(summary, GWL_STYLE, scrolls ? style | WS_VSCROLL : style & ~LONG_PTR{WS_VSCROLL});
        SetWindowPos(summary, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        SetWindowTextW(summary, WithCrLf(m_table.SummaryText()).c_str());
        for (std::size_t index = 0; index < kSeverityCount; ++index) {
            const auto severity = static_cast<Severity>(index);
            SetWindowTextW(Item(kFilters[index]), WideFromUtf8(m_table.FilterCaption(severity)).c_str());
            const UINT check = m_table.ShowsSeverity(severity) ? BST_CHECKED : BST_UNCHECKED;
            CheckDlgButton(Window(), kFilters[index], check);
        }
    }

    // An extract without a problem says so where the table would be, with nothing to copy or
    // save; the focus is where the keys can act.
    void ShowWhetherClean()
    {
        const bool clean = m_table.Report().problemCount == 0;
        ShowWindow(Item(kProblems), clean ? SW_HIDE : SW_SHOW);
        ShowWindow(Item(kNoProblems), clean ? SW_SHOW : SW_HIDE);
        EnableWindow(Item(kCopy), clean ? FALSE : TRUE);
        EnableWindow(Item(kSaveCsv), clean ? FALSE : TRUE);
        SetFocus(clean ? Item(IDCANCEL) : m_list->Handle());
    }

    // The first extract dropped: its report in place of the one shown.
    void ExtractDropped(const std::vector<std::string>& paths)
    {
        if (paths.empty() || !m_reportOf)
            return;
        std::optional<ProblemReport> report = m_reportOf(paths.front());
        if (!report)
            return;
        m_table = app::ProblemsTable(std::move(*report));
        ShowReportTexts();
        m_list->ShowNewTable(DpiOf(Window()));
        m_explained.clear();
        Layout();
        ShowExplanation();
        ShowWhetherClean();
    }

    HWND Item(int id) const
    {
        return GetDlgItem(Window(), id);
    }

    void ApplyFont(UINT dpi)
    {
        const OwnedFont old = std::exchange(m_font, OwnedFont(CreateDesignFont(dpi)));
        for (const ControlDesign& control : kControls)
            SendMessageW(Item(control.id), WM_SETFONT, m_font.AsParam(), TRUE);
    }

    int Px(int design) const
    {
        return Scaled(design, DpiOf(Window()));
    }
    int SummaryHeight() const
    {
        const int lines = std::clamp(LineCount(m_table.SummaryText()), 1, kMostSummaryLinesShown);
        return lines * FontLineHeight() + Px(8);
    }
    int ExplanationHeight() const
    {
        return kExplanationLines * FontLineHeight() + Px(8);
    }

    // The summary on top, tall enough for a usual report, and the filters under it; the
    // explanation above the buttons, Close on the right; the table fills what is left.
    void Layout()
    {
        if (!m_list)
            return;
        RECT client{};
        GetClientRect(Window(), &client);
        const int width = client.right - 2 * Px(kMargin);
        const int summaryBottom = PlaceLabelled(kSummaryLabel, kSummary, Px(kMargin), width, SummaryHeight());
        PlaceFilters(summaryBottom + Px(6));
        const int tableTop = summaryBottom + Px(6) + Px(kFilterHeight) + Px(4);
        const int buttonTop = client.bottom - Px(kMargin) - Px(kButtonHeight);
        const int explanationTop = buttonTop - Px(8) - ExplanationHeight() - Px(kLabelHeight);
        const int tableHeight = explanationTop - Px(6) - tableTop - Px(kLabelHeight);
        PlaceLabelled(kProblemsLabel, kProblems, tableTop, width, std::max(0, tableHeight));
        Place(kNoProblems, Px(kMargin), tableTop + Px(kLabelHeight), width, std::max(0, tableHeight));
        PlaceLabelled(kExplanationLabel, kExplanation, explanationTop, width, ExplanationHeight());
        Place(kCopy, Px(kMargin), buttonTop, Px(90), Px(kButtonHeight));
        Place(kSaveCsv, Px(kMargin + 98), buttonTop, Px(100), Px(kButtonHeight));
        Place(IDCANCEL, client.right - Px(kMargin) - Px(75), buttonTop, Px(75), Px(kButtonHeight));
    }

    // The label on top, the control it names under it; where the control ends.
    int PlaceLabelled(int label, int id, int top, int width, int height) const
    {
        Place(label, Px(kMargin), top, width, Px(kLabelHeight));
        Place(id, Px(kMargin), top + Px(kLabelHeight), width, height);
        return top + Px(kLabelHeight) + height;
    }

    // Each box as wide as its caption, whose count may run to many digits.
    void PlaceFilters(int top) const
    {
        int left = Px(kMargin);
        Place(kShowLabel, left, top + Px(3), Px(36), Px(kLabelHeight));
        left += Px(36);
        for (const int filter : kFilters) {
            const int width = std::max(Px(kFilterWidth), TextWidth(TextOfWindow(Item(filter))) + Px(24));
            Place(filter, left, top, width, Px(kFilterHeight));
            left += width + Px(8);
        }
    }

    int TextWidth(const std::wstring& text) const
    {
        const HDC dc = GetDC(Window());
        const HGDIOBJ previous = SelectObject(dc, m_font.Get());
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(dc, previous);
        ReleaseDC(Window(), dc);
        return size.cx;
    }

    // As narrow as the filters allow, and as low as keeps a few rows of the table in sight
    // between the summary and the explanation.
    POINT SmallestSize() const
    {
        RECT client{};
        RECT frame{};
        GetClientRect(Window(), &client);
        GetWindowRect(Window(), &frame);
        const int fixed = 2 * Px(kMargin) + 3 * Px(kLabelHeight) + SummaryHeight() + Px(6) + Px(kFilterHeight)
            + Px(4) + Px(6) + ExplanationHeight() + Px(8) + Px(kButtonHeight);
        return {Px(460) + (frame.right - frame.left) - client.right,
            fixed + Px(kLeastTableHeight) + (frame.bottom - frame.top) - client.bottom};
    }

    void Place(int id, int left, int top, int width, int height) const
    {
        MoveWindow(Item(id), left, top, width, height, TRUE);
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

    // A filter ticked or unticked, by a click, Space or its access key.
    void Notified(int id, int code) override
    {
        if (code != BN_CLICKED || id < kErrors || id > kNotices)
            return;
        m_list->ShowSeverity(
            static_cast<Severity>(id - kErrors), IsDlgButtonChecked(Window(), id) == BST_CHECKED);
        ShowExplanation();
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

    // Set only when it changes, so that a person reading it keeps the place scrolled to.
    void ShowExplanation()
    {
        const std::optional<std::size_t> row = m_list->CurrentRow();
        std::wstring text = row ? WithCrLf(m_table.Explanation(*row)) : std::wstring();
        if (text == m_explained)
            return;
        m_explained = std::move(text);
        SetWindowTextW(Item(kExplanation), m_explained.c_str());
    }

    void Help() override
    {
        app::ShowHelp(m_ui, app::HelpTopic::Problems, ProgramFolder());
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
    ReportOfExtract m_reportOf;
    OwnedFont m_font;
    std::optional<ProblemsList> m_list;
    std::wstring m_explained;
};

} // namespace

void ShowProblemsWindow(HWND owner, app::UserInterface& ui, ProblemReport report, ReportOfExtract reportOf)
{
    ProblemsWindow window(ui, std::move(report), std::move(reportOf), owner);
    window.Show();
}

} // namespace tbdm::win32
