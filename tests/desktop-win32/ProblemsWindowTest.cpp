/*
 * Drives the modal problems window through scripted steps and checks what it shows against a
 * ProblemsTable built from the same ProblemReport. Each test writes a small extract to a temporary
 * folder and checks it with a fixed clock to get the report. It then opens the window over a test
 * owner while a WindowScript runs its steps. The steps find controls by caption, class or the
 * label before them, press keys, click, and compare list view cells, focus, clipboard text and
 * layout with the table's own text. Each script ends by closing the window, which lets
 * ShowProblemsWindow return.
 */
#include "desktop-win32/problems/ProblemsWindow.h"
#include "WindowScript.h"
#include "app/report/ProblemsTable.h"
#include "app/report/ReportFormats.h"
#include "core/extract/ConversionRun.h"
#include "desktop-win32/problems/SeverityIcons.h"
#include "desktop-win32/shell/Dpi.h"
#include "desktop-win32/text/WindowText.h"
#include "support/FixedClock.h"
#include "support/MakeExtract.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace tbdm::win32 {
namespace {

using test::ClickAt;
using test::ClipboardText;
using test::Describe;
using test::PressKeys;
using test::PutOnClipboard;
using test::WindowText;

using app::kProblemColumnCount;
using app::ProblemColumn;
using app::ProblemsTable;
using app::ReportAsCsv;
using app::SortOrder;

// Every lookup below finds the window by this exact title, so it has to match the caption the
// window is created with.
constexpr const wchar_t* kCaption = L"Extract Problems";

// W-2G with the indicator and the wager code ticked: records 2, 9 and 10 have bad values,
// record 10 two of them; an "é" in a value shows that cells are decoded from Windows-1252.
ProblemReport Report(const tbdm::test::TempDir& dir)
{
    // Indices are zero-based, so records[1] is record 2 and records[9] is record 10. Both of
    // record 10's values are bad, which gives the report four rows.
    std::vector<std::vector<std::string>> records(10, {"Y", "1"});
    records[1] = {"caf\xE9", "1"};
    records[8] = {"Y", "0"};
    records[9] = {"a\tb", "10"};
    const std::string path = dir.File("w2g.txt");
    tbdm::test::WriteFileBytes(path, tbdm::test::MakeExtract("W-2G", {7, 15}, records));
    // A fixed year keeps the report the same on any date the test runs.
    FixedClock clock(2016);
    ConversionObserver quiet;
    return CheckWholeExtract(path, quiet, {RegionalSettings{}, clock}, 100);
}

// 1099-MISC ticking the state (5), the taxpayer id (11) and the rents (18): a state that is no
// code in record 2 warns, rents below the threshold in record 3 are worth a notice, a taxpayer
// id short of digits in record 4 is an error.
ProblemReport GradedReport(const tbdm::test::TempDir& dir)
{
    // Four records in a fixed order, so the unsorted table lists warning, notice, error, and the
    // other tests rely on that order.
    const std::string path = dir.File("misc.txt");
    tbdm::test::WriteFileBytes(path,
        tbdm::test::MakeExtract("1099-MISC", {5, 11, 18},
            {{"NY", "123-45-6781", "700.00"}, {"Ohio", "123-45-6782", "700.00"},
                {"NY", "123-45-6783", "12.00"}, {"NY", "12-34567", "700.00"}}));
    FixedClock clock(2016);
    ConversionObserver quiet;
    return CheckWholeExtract(path, quiet, {RegionalSettings{}, clock}, 100);
}

// Example: "a\nb" becomes L"a\r\nb". The window's edit controls and the copied text hold CRLF
// breaks, while the table's text uses bare LF.
std::wstring WithCrLf(const std::string& utf8)
{
    std::wstring text;
    for (const wchar_t character : WideFromUtf8(utf8))
        text += character == L'\n' ? std::wstring(L"\r\n") : std::wstring(1, character);
    return text;
}

HWND Window()
{
    // Looked up afresh on each call, so it returns null once the window has closed, as Show
    // checks.
    return FindWindowW(nullptr, kCaption);
}

HWND List()
{
    // The first list view child is the problems table.
    return FindWindowExW(Window(), nullptr, WC_LISTVIEWW, nullptr);
}

HWND Control(const wchar_t* text)
{
    // Matches the full caption, access-key ampersand included, of a child of any class.
    return FindWindowExW(Window(), nullptr, nullptr, text);
}

// The column as the list view shows it, one cell after another.
std::wstring ShownColumn(int column)
{
    // Each cell is followed by ";", so two rows "6" and "21" read "6;21;". An empty list gives an
    // empty string. Cells are read up to 511 characters.
    std::wstring cells;
    for (int row = 0; row < ListView_GetItemCount(List()); ++row) {
        wchar_t cell[512] = {};
        ListView_GetItemText(List(), row, column, cell, 512);
        cells += std::wstring(cell) + L";";
    }
    return cells;
}

// Builds the same ";"-terminated form from the table, so the two can be compared directly.
std::wstring TableColumn(const ProblemsTable& table, ProblemColumn column)
{
    std::wstring cells;
    for (std::size_t row = 0; row < table.RowCount(); ++row)
        cells += WideFromUtf8(table.Cell(row, column)) + L";";
    return cells;
}

// The control a label names: the one just after it in Tab order.
HWND Labelled(const wchar_t* label)
{
    // GetWindow with GW_HWNDNEXT gives the next sibling in z-order, which for these children
    // follows creation and so Tab order. If no label has that text, the null lookup yields null.
    return GetWindow(FindWindowExW(Window(), nullptr, L"Static", label), GW_HWNDNEXT);
}

HWND Explanation()
{
    return Labelled(L"E&xplanation:");
}

HWND Filter(const ProblemsTable& table, Severity severity)
{
    // The caption carries the severity's count, for example "&Notices (1)". A null result means
    // the caption the window shows differs from the table's.
    return Control(WideFromUtf8(table.FilterCaption(severity)).c_str());
}

RECT ScreenRect(HWND control)
{
    RECT rect{};
    GetWindowRect(control, &rect);
    return rect;
}

int ListImage(int row)
{
    // Only the image index is requested; the other fields stay zero.
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    ListView_GetItem(List(), &item);
    return item.iImage;
}

int IconSide()
{
    // Only the width is returned, taken as the side of a square icon.
    int width = 0;
    int height = 0;
    ImageList_GetIconSize(ListView_GetImageList(List(), LVSIL_SMALL), &width, &height);
    return width;
}

void ClickRow(int row)
{
    // The label rectangle's centre lies on the row's text, and it is converted to screen
    // coordinates because ClickAt works in screen coordinates.
    RECT item{};
    ListView_GetItemRect(List(), row, &item, LVIR_LABEL);
    POINT centre{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(List(), &centre);
    ClickAt(centre);
}

// offset: apart from the click before, so that two clicks are no double click.
void ClickHeader(ProblemColumn column, int offset = 0)
{
    RECT item{};
    // The header item rectangle is in the header's client coordinates, not the list's.
    const HWND header = ListView_GetHeader(List());
    Header_GetItemRect(header, static_cast<int>(column), &item);
    // A shift of twice the double-click width puts the second click outside the double-click area,
    // so it counts as a new single click.
    POINT centre{(item.left + item.right) / 2 + offset, (item.top + item.bottom) / 2};
    ClientToScreen(header, &centre);
    ClickAt(centre);
}

class ProblemsWindowTest : public testing::Test {
protected:
    void Show(std::vector<std::function<void()>> steps)
    {
        // Uses the W-2G report built for the fixture.
        Show(report, std::move(steps));
    }
    void Show(const ProblemReport& shown, std::vector<std::function<void()>> steps)
    {
        // ShowProblemsWindow returns only after the window closes, so the script has to be set up
        // before the call to run its steps while the window is open.
        test::WindowScript script(kCaption, std::move(steps));
        ShowProblemsWindow(owner.Handle(), ui, shown);
        // After return: every step ran, the window is gone, and the owner was enabled again.
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(Window(), nullptr);
        EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
    }

    // Members initialise in declaration order, so dir must come before report, which writes its
    // extract into dir.
    tbdm::test::TempDir dir;
    const ProblemReport report = Report(dir);
    app::test::ScriptedUserInterface ui;
    test::OwnerWindow owner{RECT{100, 60, 800, 560}};
};

TEST_F(ProblemsWindowTest, ShowsTheSummaryAboveTheTableAndSortsByAClickOnAColumnsHeader)
{
    ProblemsTable expected(report);
    // Each step runs once the previous one's effects have reached the window. An ASSERT inside a
    // step leaves only that step.
    Show({
        [&] {
            ASSERT_NE(Window(), nullptr);
            EXPECT_FALSE(IsWindowEnabled(owner.Handle())) << "modal over the main window";
            // The summary is the window's first EDIT child.
            EXPECT_EQ(WindowText(FindWindowExW(Window(), nullptr, L"EDIT", nullptr)),
                WithCrLf(expected.SummaryText()));
            EXPECT_EQ(GetFocus(), List()) << Describe(GetFocus());
            // Checks every column's header title and all of its cells, in report order.
            for (std::size_t column = 0; column < kProblemColumnCount; ++column) {
                const auto shown = static_cast<ProblemColumn>(column);
                wchar_t title[64] = {};
                LVCOLUMNW item{};
                item.mask = LVCF_TEXT;
                item.pszText = title;
                item.cchTextMax = 64;
                ListView_GetColumn(List(), static_cast<int>(column), &item);
                EXPECT_EQ(std::wstring(title), WideFromUtf8(ProblemColumnTitle(shown)));
                EXPECT_EQ(ShownColumn(static_cast<int>(column)), TableColumn(expected, shown));
            }
        },
        [] { ClickHeader(ProblemColumn::Value); },
        [&] {
            // The expected table is sorted the same way so that the Line column can be compared
            // row by row.
            expected.Sort(ProblemColumn::Value, SortOrder::Ascending);
            // Text order: "0" < "10" < "a\tb" (tab sorts below 'a') < "café".
            EXPECT_EQ(ShownColumn(static_cast<int>(ProblemColumn::Value)), L"0;10;a\tb;caf\u00E9;");
            EXPECT_EQ(ShownColumn(static_cast<int>(ProblemColumn::Line)),
                TableColumn(expected, ProblemColumn::Line));
        },
        [] { ClickHeader(ProblemColumn::Value, 2 * GetSystemMetrics(SM_CXDOUBLECLK)); },
        [] { EXPECT_EQ(ShownColumn(static_cast<int>(ProblemColumn::Value)), L"caf\u00E9;a\tb;10;0;"); },
        [] { ClickHeader(ProblemColumn::Record); },
        [] {
            // The Value column was descending, yet the first click on Record sorts ascending. The
            // rows then belong to records 2, 9, 10, 10.
            EXPECT_EQ(ShownColumn(static_cast<int>(ProblemColumn::Line)), L"6;21;22;23;")
                << "ascending first";
        },
        [] { PressKeys({'9'}); },
        [] { EXPECT_EQ(ListView_GetNextItem(List(), -1, LVNI_SELECTED), 1) << "typing finds a record"; },
        [] { PressKeys({VK_ESCAPE}); },
    });
}

TEST_F(ProblemsWindowTest, CopiesTheSelectedRowsWithCtrlCOrTheButtonSelectsAllWithCtrlAAndSavesTheReport)
{
    const ProblemsTable expected(report);
    // Row indices refer to the unsorted table, which is the order the window shows here.
    const auto rowsText = [&](std::vector<std::size_t> rows) { return WithCrLf(expected.RowsAsText(rows)); };
    const std::string csv = dir.File("saved.csv");
    // The scripted interface answers the save dialog with this path.
    ui.fileAnswers.push_back(csv);
    // Makes a step that presses the given keys together.
    const auto press = [](std::vector<WORD> keys) { return [keys] { PressKeys(keys); }; };
    Show({
        press({VK_HOME}),
        press({VK_SHIFT, VK_DOWN}),
        press({VK_CONTROL, 'C'}),
        [&] {
            // Home then Shift+Down selects the first two rows.
            EXPECT_EQ(ClipboardText(), rowsText({0, 1}));
        },
        press({VK_END}),
        press({VK_MENU, 'C'}),
        [&] {
            // End leaves only the last row selected. Alt+C presses Copy Rows, which also takes the
            // focus.
            EXPECT_EQ(ClipboardText(), rowsText({3}));
            EXPECT_EQ(GetFocus(), Control(L"&Copy Rows")) << Describe(GetFocus());
        },
        press({VK_MENU, 'P'}),
        press({VK_CONTROL, 'A'}),
        press({VK_CONTROL, 'C'}),
        [&] {
            // Alt+P returns the focus to the table so that Ctrl+A selects all four rows.
            EXPECT_EQ(ClipboardText(), rowsText({0, 1, 2, 3}));
        },
        press({VK_MENU, 'S'}),
        [&] {
            ASSERT_EQ(ui.saveDialogs.size(), 1u);
            // The suggested name comes from the extract's file name.
            EXPECT_EQ(ui.saveDialogs[0].fileName.Bytes(), "w2g-problems.csv");
            EXPECT_EQ(tbdm::test::ReadFileBytes(csv), ReportAsCsv(report));
            EXPECT_TRUE(ui.messages.empty());
        },
        [] { PressKeys({VK_TAB}); },
        [] { EXPECT_EQ(GetFocus(), Control(L"Close")) << Describe(GetFocus()); },
        [] { PressKeys({VK_RETURN}); },
    });
}

// Text that starts with "=" or "+" gets a leading apostrophe in both copy and CSV, while "-12.50"
// is kept because it reads as a number.
TEST_F(ProblemsWindowTest, CopiedRowsAndTheSavedCsvStartNoFormulaButKeepNumbersAsNumbers)
{
    const std::string path = dir.File("formulas.txt");
    tbdm::test::WriteFileBytes(
        path, tbdm::test::MakeExtract("W-2G", {7, 15}, {{"=HYPERLINK(\"x\")", "-12.50"}, {"+1+1", "1"}}));
    FixedClock clock(2016);
    ConversionObserver quiet;
    const ProblemReport formulas = CheckWholeExtract(path, quiet, {RegionalSettings{}, clock}, 100);
    const std::string csv = dir.File("saved.csv");
    ui.fileAnswers.push_back(csv);
    Show(formulas,
        {
            [] {
                PressKeys({VK_CONTROL, 'A'});
            },
            [] {
                PressKeys({VK_CONTROL, 'C'});
            },
            [] {
                // The copied text starts with a tab-separated header row and ends each row with
                // CRLF.
                EXPECT_EQ(ClipboardText(),
                    L"Severity\tCode\tRecord\tField\tLabel\tLine\tValue\tMessage\r\n"
                    L"error\tinvalid-indicator\t1\t1\tForeign address indicator\t4\t'=HYPERLINK(\"x\")\t"
                    L"Destination field \"Foreign address indicator\" maps to an invalid indicator value "
                    L"\"=HYPERLINK(\"x\")\"\r\n"
                    L"error\tinvalid-code\t1\t2\tType of wager code (1-9)\t5\t-12.50\tDestination field "
                    L"\"Type of wager code (1-9)\" maps to an invalid code \"-12.50\"\r\n"
                    L"error\tinvalid-indicator\t2\t1\tForeign address indicator\t6\t'+1+1\tDestination "
                    L"field \"Foreign address indicator\" maps to an invalid indicator value \"+1+1\"\r\n");
            },
            [] {
                PressKeys({VK_MENU, 'S'});
            },
            [&] {
                const std::string saved = tbdm::test::ReadFileBytes(csv);
                // Inside a quoted CSV field each quote is doubled.
                EXPECT_NE(saved.find(",\"'=HYPERLINK(\"\"x\"\")\",invalid-indicator,"), std::string::npos)
                    << saved;
                EXPECT_NE(saved.find(",-12.50,invalid-code,"), std::string::npos) << saved;
            },
            [] { PressKeys({VK_ESCAPE}); },
        });
}

ProblemReport CleanReport(const tbdm::test::TempDir& dir)
{
    const std::string path = dir.File("clean.txt");
    // A single record with only field 7 ticked and set to "Y", which the check finds nothing wrong
    // with.
    tbdm::test::WriteFileBytes(path, tbdm::test::MakeExtract("W-2G", {7}, {{"Y"}}));
    FixedClock clock(2016);
    ConversionObserver quiet;
    return CheckWholeExtract(path, quiet, {RegionalSettings{}, clock}, 100);
}

// Where the table would be, a clean extract says it has no problem; there is nothing to copy
// or save.
TEST_F(ProblemsWindowTest, ACleanExtractSaysSoInPlaceOfTheTableAndCopiesNothing)
{
    const ProblemReport clean = CleanReport(dir);
    // The clipboard is primed so that finding "kept" afterwards proves nothing was copied.
    PutOnClipboard(L"kept");
    Show(clean,
        {
            [&] {
                EXPECT_EQ(WindowText(FindWindowExW(Window(), nullptr, L"EDIT", nullptr)),
                    WithCrLf(ProblemsTable(clean).SummaryText()));
                EXPECT_FALSE(IsWindowVisible(List()));
                const HWND saying = Control(L"No problems found.");
                ASSERT_NE(saying, nullptr);
                EXPECT_TRUE(IsWindowVisible(saying));
                const RECT place = ScreenRect(saying);
                const RECT table = ScreenRect(List());
                // The notice takes exactly the table's screen rectangle.
                EXPECT_TRUE(EqualRect(&place, &table)) << "in the table's place";
                EXPECT_FALSE(IsWindowEnabled(Control(L"&Copy Rows")));
                EXPECT_FALSE(IsWindowEnabled(Control(L"&Save as CSV...")));
            },
            [] {
                // Neither Ctrl+C nor the disabled button's access key may copy anything or open a
                // dialog.
                PressKeys({VK_CONTROL, 'C'});
            },
            [] {
                PressKeys({VK_MENU, 'C'});
            },
            [&] {
                EXPECT_EQ(ClipboardText(), L"kept");
                EXPECT_TRUE(ui.messages.empty());
                EXPECT_TRUE(ui.saveDialogs.empty());
            },
            [] { PressKeys({VK_ESCAPE}); },
        });
}

// An extract dropped on the window has its report shown in place of the one before: the
// summary, the filters' counts and the table, from the first row, unsorted; a cancelled check
// leaves the report shown.
TEST_F(ProblemsWindowTest, AnExtractDroppedOnTheWindowShowsItsReportInstead)
{
    const ProblemReport clean = CleanReport(dir);
    const ProblemReport graded = GradedReport(dir);
    const ProblemsTable expected(graded);
    std::vector<std::string> asked;
    // The first check returns the graded report; every later one returns nullopt, as a cancelled
    // check does.
    const auto reportOf = [&](const std::string& path) -> std::optional<ProblemReport> {
        asked.push_back(path);
        if (asked.size() == 1)
            return graded;
        return std::nullopt;
    };
    // A non-ASCII file name, so the test shows the dropped wide path reaches reportOf as the same
    // UTF-8 string.
    const std::string dropped = dir.File("dropped \xC3\xA9.txt");
    // Built by hand instead of through Show, because this window takes the extra reportOf
    // argument.
    test::WindowScript script(kCaption,
        {
            [] { EXPECT_NE(GetWindowLongPtrW(Window(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0); },
            [&] { test::DropFiles(Window(), {WideFromUtf8(dropped)}); },
            [&] {
                // Exactly one check, of exactly the dropped path.
                EXPECT_EQ(asked, std::vector<std::string>{dropped});
                EXPECT_EQ(WindowText(FindWindowExW(Window(), nullptr, L"EDIT", nullptr)),
                    WithCrLf(expected.SummaryText()));
                EXPECT_NE(Filter(expected, Severity::Warning), nullptr);
                EXPECT_TRUE(IsWindowVisible(List()));
                EXPECT_FALSE(IsWindowVisible(Control(L"No problems found.")));
                EXPECT_TRUE(IsWindowEnabled(Control(L"&Copy Rows")));
                EXPECT_EQ(ShownColumn(static_cast<int>(ProblemColumn::Line)),
                    TableColumn(expected, ProblemColumn::Line));
                EXPECT_EQ(GetFocus(), List()) << Describe(GetFocus());
            },
            [&] { test::DropFiles(Window(), {WideFromUtf8(dropped)}); },
            [&] {
                // The second drop is checked, but its nullopt leaves the graded report's rows in
                // place.
                EXPECT_EQ(asked.size(), 2U);
                EXPECT_EQ(ListView_GetItemCount(List()), static_cast<int>(expected.RowCount()));
            },
            [] { PressKeys({VK_ESCAPE}); },
        });
    // Starting from the clean report hides the table at first, so showing it proves the
    // replacement happened.
    ShowProblemsWindow(owner.Handle(), ui, clean, reportOf);
    EXPECT_TRUE(script.Finished());
}

// Resting the pointer on a row shows its whole message, however narrow the column.
TEST_F(ProblemsWindowTest, ThePointerOnARowShowsItsWholeMessageInATip)
{
    const ProblemsTable expected(report);
    std::wstring tip;
    Show({
        [] {
            RECT item{};
            // Row 1, 40 pixels into its bounds, so the pointer rests on the row near its left
            // edge.
            ListView_GetItemRect(List(), 1, &item, LVIR_BOUNDS);
            POINT inside{item.left + 40, (item.top + item.bottom) / 2};
            ClientToScreen(List(), &inside);
            test::MoveMouseTo(inside);
        },
        [&] { tip = test::WaitForTipText(Window()); },
        [] { PressKeys({VK_ESCAPE}); },
    });
    // Compared after the window has closed, from the text captured in the step.
    EXPECT_EQ(tip, WideFromUtf8(expected.Cell(1, ProblemColumn::Message)));
}

// Opened over a main window near the screen's corner, the window stays on the work area.
TEST_F(ProblemsWindowTest, OpensInsideTheWorkAreaOverAMainWindowNearItsEdge)
{
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // The owner's 400 x 300 frame reaches 100 pixels past the work area's right and bottom edges.
    SetWindowPos(owner.Handle(), nullptr, work.right - 300, work.bottom - 200, 400, 300, SWP_NOZORDER);
    Show({
        [&] {
            const RECT frame = ScreenRect(Window());
            EXPECT_GE(frame.left, work.left);
            EXPECT_GE(frame.top, work.top);
            EXPECT_LE(frame.right, work.right);
            EXPECT_LE(frame.bottom, work.bottom);
        },
        [] { PressKeys({VK_ESCAPE}); },
    });
}

TEST_F(ProblemsWindowTest, EveryControlHasATextOrALabelThatScreenReadersRead)
{
    Show({
        [] {
            // Walks every child in z-order, hidden ones included.
            for (HWND control = GetWindow(Window(), GW_CHILD); control != nullptr;
                 control = GetWindow(control, GW_HWNDNEXT)) {
                wchar_t className[64] = {};
                GetClassNameW(control, className, 64);
                const std::wstring kind = className;
                SCOPED_TRACE(Describe(control));
                // Buttons and statics carry their own name; any other control has to be preceded
                // by a static whose text ends in ':'.
                if (kind == L"Button" || kind == L"Static") {
                    EXPECT_FALSE(WindowText(control).empty());
                } else {
                    // A control without a text of its own is named by the label just before it.
                    const HWND label = GetWindow(control, GW_HWNDPREV);
                    ASSERT_NE(label, nullptr);
                    GetClassNameW(label, className, 64);
                    EXPECT_EQ(std::wstring(className), L"Static");
                    EXPECT_EQ(WindowText(label).back(), L':');
                }
            }
        },
        [] {
            // Each access key sits on a label and moves the focus to the control after it, for
            // example "Summar&y:" to the summary.
            PressKeys({VK_MENU, 'Y'});
        },
        [] {
            EXPECT_EQ(GetFocus(), FindWindowExW(Window(), nullptr, L"EDIT", nullptr))
                << "the summary's access key";
        },
        [] {
            PressKeys({VK_MENU, 'P'});
        },
        [] { EXPECT_EQ(GetFocus(), List()) << "the table's access key"; },
        [] {
            PressKeys({VK_MENU, 'X'});
        },
        [] { EXPECT_EQ(GetFocus(), Explanation()) << "the explanation's access key"; },
        [] { PressKeys({VK_ESCAPE}); },
    });
}

// Each row's severity with the system's icon for it, at the small-icon size of the window's
// density, made again when the window moves to a denser monitor.
TEST_F(ProblemsWindowTest, TheSeverityColumnShowsTheSystemsIconsAtTheWindowsDensity)
{
    const ProblemReport graded = GradedReport(dir);
    int narrowWidth = 0;
    Show(graded,
        {
            [&] {
                // Graded rows in report order: record 2 warns, record 3 is a notice, record 4 is
                // an error.
                EXPECT_EQ(ShownColumn(static_cast<int>(ProblemColumn::Severity)), L"warning;notice;error;");
                // One image per severity, whatever the row count.
                EXPECT_EQ(ImageList_GetImageCount(ListView_GetImageList(List(), LVSIL_SMALL)), 3);
                EXPECT_EQ(IconSide(), SmallIconSide(DpiOf(Window())));
                const ProblemsTable table(graded);
                for (int row = 0; row < 3; ++row)
                    EXPECT_EQ(ListImage(row),
                        SeverityIcons::ImageOf(table.RowSeverity(static_cast<std::size_t>(row))))
                        << row;
                narrowWidth = ListView_GetColumnWidth(List(), 0);
            },
            [] {
                RECT frame{};
                GetWindowRect(Window(), &frame);
                // Only the message is faked: the window gets twice its DPI and its current frame
                // as the suggested rectangle, while DpiOf still reports the real density.
                const UINT dense = 2 * DpiOf(Window());
                SendMessageW(
                    Window(), WM_DPICHANGED, MAKEWPARAM(dense, dense), reinterpret_cast<LPARAM>(&frame));
            },
            [&] {
                // The icons follow the DPI the message carried, not the DPI the system reports.
                EXPECT_EQ(IconSide(), SmallIconSide(2 * DpiOf(Window())));
                EXPECT_GT(ListView_GetColumnWidth(List(), 0), narrowWidth) << "room for the larger icon";
                EXPECT_EQ(ListImage(2), SeverityIcons::ImageOf(Severity::Error));
            },
            [] { PressKeys({VK_ESCAPE}); },
        });
}

// Made as small as it lets a person make it, the window keeps a few rows of the table in sight
// and the whole explanation, top to bottom: summary, filters, table, explanation, buttons.
TEST_F(ProblemsWindowTest, AtItsSmallestTheTableAndTheExplanationStayInSightOneBelowTheOther)
{
    const ProblemsTable table(report);
    Show({
        [] {
            MINMAXINFO limits{};
            // The window reports its own minimum tracking size, and it is then resized to exactly
            // that.
            SendMessageW(Window(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
            SetWindowPos(Window(), nullptr, 0, 0, limits.ptMinTrackSize.x, limits.ptMinTrackSize.y,
                SWP_NOMOVE | SWP_NOZORDER);
        },
        [&] {
            // One design pixel at the window's DPI, so the row and line minimums below scale with
            // density.
            const int px = Scaled(1, DpiOf(Window()));
            const RECT summary = ScreenRect(Labelled(L"Summar&y:"));
            const RECT errors = ScreenRect(Filter(table, Severity::Error));
            const RECT notices = ScreenRect(Filter(table, Severity::Notice));
            const RECT list = ScreenRect(List());
            const RECT explanation = ScreenRect(Explanation());
            const RECT close = ScreenRect(Control(L"Close"));
            RECT client{};
            GetClientRect(Window(), &client);
            EXPECT_LE(summary.bottom, errors.top);
            EXPECT_LE(errors.bottom, list.top);
            EXPECT_GE(list.bottom - list.top, 80 * px) << "a few rows";
            EXPECT_LE(
                list.bottom, ScreenRect(FindWindowExW(Window(), nullptr, L"Static", L"E&xplanation:")).top);
            EXPECT_GE(explanation.bottom - explanation.top, 60 * px) << "several lines";
            EXPECT_LE(explanation.bottom, close.top);
            POINT corner{client.right, client.bottom};
            ClientToScreen(Window(), &corner);
            // Notices is the last filter, so checking its right edge covers them all.
            EXPECT_LE(notices.right, corner.x) << "every filter in the window";
            EXPECT_LE(close.bottom, corner.y);
        },
        [] { PressKeys({VK_ESCAPE}); },
    });
}

// Shift+Tab from the table reaches the filters, Space unticks one and its rows go at once; the
// sort stays, and the captions and the summary still count the whole report.
TEST_F(ProblemsWindowTest, FiltersHideTheirRowsAtOnceKeepingTheSortAndTheWholeReportsCounts)
{
    const ProblemReport graded = GradedReport(dir);
    const ProblemsTable whole(graded);
    const auto shownSeverities = [] { return ShownColumn(static_cast<int>(ProblemColumn::Severity)); };
    const auto press = [](std::vector<WORD> keys) { return [keys] { PressKeys(keys); }; };
    // severities and focused are captured by value; the table and helpers by reference.
    const auto expectShown = [&](const wchar_t* severities, Severity focused) {
        return [&, severities, focused] {
            EXPECT_EQ(shownSeverities(), severities);
            EXPECT_EQ(GetFocus(), Filter(whole, focused)) << Describe(GetFocus());
            EXPECT_EQ(WindowText(Labelled(L"Summar&y:")), WithCrLf(whole.SummaryText()));
        };
    };
    Show(graded,
        {
            [&] {
                // The caption counts one notice in the whole report; it must stay so while notices
                // are hidden.
                EXPECT_EQ(WideFromUtf8(whole.FilterCaption(Severity::Notice)), L"&Notices (1)");
                for (const Severity severity : {Severity::Error, Severity::Warning, Severity::Notice}) {
                    ASSERT_NE(Filter(whole, severity), nullptr) << SeverityName(severity);
                    EXPECT_EQ(SendMessageW(Filter(whole, severity), BM_GETCHECK, 0, 0), BST_CHECKED);
                }
            },
            [] { ClickHeader(ProblemColumn::Severity); },
            [&] { EXPECT_EQ(shownSeverities(), L"error;warning;notice;") << "gravest first"; },
            press({VK_SHIFT, VK_TAB}),
            press({VK_SPACE}),
            expectShown(L"error;warning;", Severity::Notice),
            press({VK_SHIFT, VK_TAB}),
            press({VK_SPACE}),
            expectShown(L"error;", Severity::Warning),
            press({VK_SPACE}),
            expectShown(L"error;warning;", Severity::Warning),
            press({VK_TAB}),
            press({VK_SPACE}),
            expectShown(L"error;warning;notice;", Severity::Notice),
            [] { PressKeys({VK_ESCAPE}); },
        });
}

// The explanation below the table is that of the row with the keyboard's place, as arrows and
// clicks move it, a sort puts another problem there, or filters leave no row at all.
TEST_F(ProblemsWindowTest, TheExplanationFollowsTheCurrentRow)
{
    const ProblemReport graded = GradedReport(dir);
    ProblemsTable expected(graded);
    const auto press = [](std::vector<WORD> keys) { return [keys] { PressKeys(keys); }; };
    // expected is captured by reference and changed by later steps, so a row index means the
    // position in the table as sorted and filtered at that moment.
    const auto explains = [&](std::size_t row) {
        return [&, row] {
            EXPECT_EQ(WindowText(Explanation()), WithCrLf(expected.Explanation(row))) << "row " << row;
        };
    };
    Show(graded,
        {
            [&] {
                EXPECT_EQ(GetFocus(), List());
                EXPECT_NE(GetWindowLongPtrW(Explanation(), GWL_STYLE) & ES_READONLY, 0);
                // The state-code warning of record 2 is the first row before any sort.
                EXPECT_EQ(WindowText(Explanation()).rfind(L"state-code (warning): ", 0), 0u)
                    << "the first row is current at first";
            },
            explains(0),
            press({VK_DOWN}),
            explains(1),
            press({VK_END}),
            explains(2),
            [] { ClickRow(0); },
            explains(0),
            [&] {
                // The window's sort and the expected table's have to agree for explains(0) to
                // compare the same problem.
                ClickHeader(ProblemColumn::Severity);
                expected.Sort(ProblemColumn::Severity, SortOrder::Ascending);
            },
            [&] {
                explains(0)();
                // After the severity sort, the error row, invalid-tin, is current.
                EXPECT_EQ(WindowText(Explanation()).rfind(L"invalid-tin", 0), 0u)
                    << WindowText(Explanation());
            },
            press({VK_MENU, 'E'}),
            press({VK_MENU, 'W'}),
            press({VK_MENU, 'N'}),
            [] {
                EXPECT_EQ(ListView_GetItemCount(List()), 0);
                EXPECT_EQ(WindowText(Explanation()), L"") << "no row, nothing to explain";
            },
            press({VK_MENU, 'W'}),
            [&] {
                // Only warnings are ticked again, so the one warning row is row 0 and the current
                // one.
                expected.ShowSeverity(Severity::Error, false);
                expected.ShowSeverity(Severity::Notice, false);
                explains(0)();
            },
            [] { PressKeys({VK_ESCAPE}); },
        });
}

} // namespace
} // namespace tbdm::win32
