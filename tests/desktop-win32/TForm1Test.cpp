#include "desktop-win32/mainwindow/TForm1.h"
#include "WindowScript.h"
#include "app/help/UserGuide.h"
#include "core/io/Utf8Path.h"
#include "desktop-win32/DesktopApp.h"
#include "desktop-win32/WinApi.h"
#include "desktop-win32/shell/DialogWindow.h"
#include "desktop-win32/shell/Dpi.h"
#include "desktop-win32/shell/ProgramFileName.h"
#include "desktop-win32/text/WindowText.h"
#include "support/MakeExtract.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"
#include "support/UserSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace tbdm::win32 {
namespace {

using Id = TForm1::ControlId;
using test::WindowText;

std::wstring ClassName(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// Lets the window handle what is waiting, as the program's message loop does.
void Pump(const TForm1& form)
{
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        HandleLoopMessage(form.Handle(), message);
}

// A key as the keyboard sends it to the focused control, through the system's input queue,
// then handled by the message loop.
void Press(const TForm1& form, std::initializer_list<WORD> keys)
{
    test::PressKeys(keys);
    Pump(form);
}

void Type(const TForm1& form, std::wstring_view text)
{
    for (const wchar_t character : text)
        Press(form, {static_cast<WORD>(LOBYTE(VkKeyScanW(character)))});
}

class TForm1Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        ShowWindow(m_form.Handle(), SW_SHOW);
        SetForegroundWindow(m_form.Handle());
        SetFocus(m_form.Control(Id::coForm));
        Pump(m_form);
    }

    std::wstring SelectorText() const
    {
        return WindowText(m_form.Control(Id::coForm));
    }
    std::pair<DWORD, DWORD> SelectorHighlight() const
    {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(m_form.Control(Id::coForm), CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start),
            reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }

    tbdm::test::ScopedUserSettings m_settings; // the mappings the window remembers go there
    app::test::ScriptedUserInterface m_ui;
    TForm1 m_form{m_ui, {"tbdatamerge.exe"}};
};

// The designed caption and client area, centred on the primary monitor's work area, and a
// frame that cannot be resized or maximised.
TEST_F(TForm1Test, TheWindowHasTheDesignedCaptionAndSizeCentredAndFixed)
{
    m_form.Show(SW_SHOW);
    EXPECT_EQ(WindowText(m_form.Handle()), L"Tabrix Data Merge Module [ 2016 ]");
    RECT client{};
    GetClientRect(m_form.Handle(), &client);
    EXPECT_EQ(client.right, MulDiv(678, static_cast<int>(DpiOf(m_form.Handle())), 96));
    EXPECT_EQ(client.bottom, MulDiv(419, static_cast<int>(DpiOf(m_form.Handle())), 96));
    RECT frame{};
    RECT work{};
    GetWindowRect(m_form.Handle(), &frame);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_LE(std::abs((frame.left + frame.right) - (work.left + work.right)), 1);
    EXPECT_LE(std::abs((frame.top + frame.bottom) - (work.top + work.bottom)), 1);
    const auto style = GetWindowLongPtrW(m_form.Handle(), GWL_STYLE);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0);
}

// Screen readers name a control by its text, or by the label just before it in Tab order.
TEST_F(TForm1Test, EveryControlHasANameAScreenReaderReadsInTabOrder)
{
    std::vector<std::pair<std::wstring, std::wstring>> named;
    for (HWND child = GetWindow(m_form.Handle(), GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child))
            continue;
        std::wstring name = ClassName(child) == L"ComboBox" ? L"" : WindowText(child);
        const HWND before = GetWindow(child, GW_HWNDPREV);
        if (name.empty() && before != nullptr && ClassName(before) == L"Static" && !IsWindowVisible(before))
            name = WindowText(before);
        named.emplace_back(ClassName(child), name);
    }
    const std::vector<std::pair<std::wstring, std::wstring>> expected = {
        {L"ComboBox", L"Tax form"},
        {L"Button", L"&Display Template"},
        {L"Button", L"&Verify an Extract"},
        {L"SysListView32", L"Fields of the form"},
        {L"Button", L"List All &Problems..."},
        {L"Static", L"Field type"},
        {L"Button", L"Import &Spreadsheet..."},
    };
    EXPECT_EQ(named, expected);
}

// The room a caption takes in the design's font at a density, on lines as wide as width when
// the button breaks its caption into lines.
SIZE CaptionSize(HWND button, UINT dpi, int width)
{
    const bool lines = (GetWindowLongPtrW(button, GWL_STYLE) & BS_MULTILINE) != 0;
    const HFONT font = CreateDesignFont(dpi);
    const HDC dc = GetDC(button);
    const HGDIOBJ previous = SelectObject(dc, font);
    RECT text{0, 0, width, 0};
    DrawTextW(
        dc, WindowText(button).c_str(), -1, &text, DT_CALCRECT | (lines ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, previous);
    ReleaseDC(button, dc);
    DeleteObject(font);
    return {text.right, text.bottom};
}

// Every button's caption fits inside it in the design's font at the densities Windows offers,
// the button scaled with it.
TEST_F(TForm1Test, EveryButtonsCaptionFitsAtEveryDpi)
{
    const auto shownDpi = static_cast<int>(DpiOf(m_form.Handle()));
    for (HWND child = GetWindow(m_form.Handle(), GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (ClassName(child) != L"Button")
            continue;
        RECT frame{};
        GetWindowRect(child, &frame);
        const int designWidth = MulDiv(frame.right - frame.left, 96, shownDpi);
        const int designHeight = MulDiv(frame.bottom - frame.top, 96, shownDpi);
        for (const UINT dpi : {96U, 120U, 144U, 168U, 192U}) {
            SCOPED_TRACE(::testing::Message() << Utf8FromWide(WindowText(child)) << " at " << dpi << " DPI");
            // The frame and the focus rectangle take a few pixels on each side.
            const int margin = 2 * Scaled(4, dpi);
            const SIZE caption = CaptionSize(child, dpi, Scaled(designWidth, dpi) - margin);
            EXPECT_LE(caption.cx + margin, Scaled(designWidth, dpi));
            EXPECT_LE(caption.cy + margin, Scaled(designHeight, dpi));
        }
    }
}

// Import Spreadsheet... with a form selected asks for the spreadsheet and shows the import
// window over it, modal and centred over the main window.
TEST_F(TForm1Test, ImportSpreadsheetOpensTheImportWindowCentredOverTheMainWindow)
{
    const tbdm::test::TempDir dir;
    const std::string csv = dir.File("payees.csv");
    tbdm::test::WriteFileBytes(csv, "Name line 1,Taxpayer id\r\nAnna Able,123456789\r\n");
    m_ui.fileAnswers.push_back(csv);
    m_form.Show(SW_SHOW);
    Type(m_form, L"1099-m");
    bool shown = false;
    const test::WindowScript script(L"Import Spreadsheet",
        {
            [&] {
                const HWND window = FindWindowW(nullptr, L"Import Spreadsheet");
                ASSERT_NE(window, nullptr);
                shown = true;
                EXPECT_FALSE(IsWindowEnabled(m_form.Handle()));
                RECT owner{};
                RECT frame{};
                GetWindowRect(m_form.Handle(), &owner);
                GetWindowRect(window, &frame);
                EXPECT_LE(std::abs((frame.left + frame.right) - (owner.left + owner.right)), 1);
                EXPECT_LE(std::abs((frame.top + frame.bottom) - (owner.top + owner.bottom)), 1);
            },
            [] { test::PressKeys({VK_ESCAPE}); },
        });
    Press(m_form, {VK_MENU, 'S'});
    EXPECT_TRUE(shown);
    ASSERT_EQ(m_ui.openDialogs.size(), 1U);
    EXPECT_TRUE(IsWindowEnabled(m_form.Handle()));
}

// The person types into the selector; Backspace and Delete take back the completion and are
// never undone by completing again, until the next character is typed.
TEST_F(TForm1Test, TypingCompletesAndBackspaceTakesTheCompletionBack)
{
    struct Case {
        const wchar_t* typed;
        int backspaces;
        const wchar_t* typedAfter;
        std::wstring text;
        std::pair<DWORD, DWORD> highlight;
    };
    const Case cases[] = {
        {L"1099-m", 0, L"", L"1099-MISC", {6, 9}},
        {L"w", 0, L"", L"W-2", {1, 3}},
        {L"1099-m", 1, L"", L"1099-M", {6, 6}},
        {L"1099-m", 2, L"", L"1099-", {5, 5}},
        {L"1099-s", 2, L"-m", L"1099-MISC", {6, 9}},
        {L"1099-mz", 0, L"", L"1099-MZ", {7, 7}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message() << Utf8FromWide(test.typed) << " " << test.backspaces);
        SetFocus(m_form.Control(Id::coForm));
        SendMessageW(m_form.Control(Id::coForm), CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
        Press(m_form, {VK_DELETE});
        Type(m_form, test.typed);
        for (int i = 0; i < test.backspaces; ++i)
            Press(m_form, {VK_BACK});
        Type(m_form, test.typedAfter);
        EXPECT_EQ(SelectorText(), test.text);
        EXPECT_EQ(SelectorHighlight(), test.highlight);
        EXPECT_EQ(m_form.State().Selector().text, Utf8FromWide(test.text));
    }
}

// Space ticks the focused row, which enables Display Template and shows the field's hint;
// Enter and Space on a focused button press it, as do the access keys; Escape leaves the
// program open.
TEST_F(TForm1Test, SpaceTicksARowAndEnterOrSpacePressTheFocusedButton)
{
    Type(m_form, L"w-2");
    Press(m_form, {VK_TAB});
    Press(m_form, {VK_TAB});
    ASSERT_EQ(GetFocus(), m_form.Control(Id::lvDestination));
    Press(m_form, {VK_DOWN});
    Press(m_form, {VK_SPACE});
    EXPECT_TRUE(m_form.State().Rows().at(0).ticked);
    EXPECT_TRUE(IsWindowEnabled(m_form.Control(Id::bDisplay)));
    EXPECT_EQ(WindowText(m_form.Control(Id::TypeStatus)), WideFromText(m_form.State().Hint()));
    EXPECT_FALSE(m_form.State().Hint().Empty());

    // From the list round to Verify an Extract: List All Problems, Import Spreadsheet, the
    // selector, Display.
    for (int i = 0; i < 5; ++i)
        Press(m_form, {VK_TAB});
    ASSERT_EQ(GetFocus(), m_form.Control(Id::bVerify));
    Press(m_form, {VK_RETURN});
    ASSERT_EQ(m_ui.openDialogs.size(), 1U);
    Press(m_form, {VK_SPACE});
    ASSERT_EQ(m_ui.openDialogs.size(), 2U);
    Press(m_form, {VK_MENU, 'P'});
    EXPECT_EQ(m_ui.openDialogs.size(), 3U);
    Press(m_form, {VK_ESCAPE});
    EXPECT_TRUE(IsWindowVisible(m_form.Handle()));
}

// A guide where the program looks for it first, for as long as the test runs; one that was
// there before stays.
class StubGuide {
public:
    StubGuide()
        : m_path(PathFromUtf8(ProgramFolder()) / "doc" / "user-guide.html")
    {
        if (std::filesystem::exists(m_path))
            return;
        std::filesystem::create_directories(m_path.parent_path());
        tbdm::test::WriteFileBytes(Utf8FromPath(m_path), "<html></html>");
        m_placed = true;
    }
    ~StubGuide()
    {
        if (m_placed)
            std::filesystem::remove(m_path);
    }
    StubGuide(const StubGuide&) = delete;
    StubGuide& operator=(const StubGuide&) = delete;

private:
    std::filesystem::path m_path;
    bool m_placed = false;
};

// F1, whichever control has the focus, opens the guide at the section of the window it was
// pressed in: the main window, and each window opened from it.
TEST_F(TForm1Test, F1OpensTheGuideAtTheSectionOfTheWindowItIsPressedIn)
{
    const StubGuide guide;
    const tbdm::test::TempDir dir;
    const std::string extract = dir.File("w2g.txt");
    tbdm::test::WriteFileBytes(extract, tbdm::test::MakeExtract("W-2G", {7}, {{"Y"}}));
    const std::string csv = dir.File("payees.csv");
    tbdm::test::WriteFileBytes(csv, "Name line 1,Taxpayer id\r\nAnna Able,123456789\r\n");
    m_form.Show(SW_SHOW);
    Type(m_form, L"1099-m");
    Press(m_form, {VK_TAB});
    Press(m_form, {VK_TAB});
    Press(m_form, {VK_DOWN});
    Press(m_form, {VK_SPACE}); // Display Template needs a tick
    Press(m_form, {VK_F1});
    ASSERT_EQ(m_ui.browserAddresses.size(), 1U);
    EXPECT_EQ(m_ui.browserAddresses.back().rfind("file:///", 0), 0U) << m_ui.browserAddresses.back();
    EXPECT_TRUE(m_ui.browserAddresses.back().ends_with("#the-main-window")) << m_ui.browserAddresses.back();

    struct Case {
        WORD accessKey;
        const wchar_t* caption;
        app::HelpTopic topic;
    };
    const Case cases[] = {
        {'D', L"Data Extract Template", app::HelpTopic::TemplateViewer},
        {'P', L"Extract Problems", app::HelpTopic::Problems},
        {'S', L"Import Spreadsheet", app::HelpTopic::Import},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(Utf8FromWide(test.caption));
        m_ui.fileAnswers = {test.accessKey == 'P' ? extract : csv};
        m_ui.browserAddresses.clear();
        const test::WindowScript script(test.caption,
            {
                [] { test::PressKeys({VK_F1}); },
                [] { test::PressKeys({VK_ESCAPE}); },
            });
        Press(m_form, {VK_MENU, test.accessKey});
        EXPECT_TRUE(script.Finished());
        ASSERT_EQ(m_ui.browserAddresses.size(), 1U);
        EXPECT_TRUE(m_ui.browserAddresses.back().ends_with("#" + std::string(app::HelpSection(test.topic))))
            << m_ui.browserAddresses.back();
    }
}

// An extract dropped on the main window is verified, the first of several; the window takes
// drops, as Explorer asks before it drops. The folder's name is beyond the ANSI code page.
TEST_F(TForm1Test, AnExtractDroppedOnTheWindowIsVerified)
{
    EXPECT_NE(GetWindowLongPtrW(m_form.Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
    const tbdm::test::TempDir dir;
    const std::filesystem::path folder = PathFromUtf8(dir.File("\xD0\x94\xC3\xA9"));
    std::filesystem::create_directories(folder);
    const std::filesystem::path extract = folder / "w2g.txt";
    tbdm::test::WriteFileBytes(Utf8FromPath(extract), tbdm::test::MakeExtract("W-2G", {7}, {{"Y"}}));
    m_ui.messageAnswers = {app::MessageAnswer::No};
    test::DropFiles(m_form.Handle(), {extract.wstring(), (folder / "other.txt").wstring()});
    Pump(m_form);
    ASSERT_FALSE(m_ui.messages.empty());
    EXPECT_EQ(m_ui.messages.front().caption, "Successful Verification");
    EXPECT_TRUE(m_ui.openDialogs.empty()) << "the dropped file is not asked for";
    EXPECT_FALSE(std::filesystem::exists(folder / "2016DM_w2g.txt")) << "No saves nothing";
}

// A click on a row's tick box ticks it and puts the focus in the field list: the next arrow
// key moves in the list and leaves the form, and so every tick, as it was.
TEST_F(TForm1Test, AClickOnATickBoxFocusesTheFieldListSoArrowsKeepTheForm)
{
    Type(m_form, L"w-2");
    ASSERT_EQ(GetFocus(), GetWindow(m_form.Control(Id::coForm), GW_CHILD));
    const HWND list = m_form.Control(Id::lvDestination);
    RECT row{};
    ListView_GetItemRect(list, 1, &row, LVIR_BOUNDS);
    int boxWidth = 0;
    int boxHeight = 0;
    ImageList_GetIconSize(ListView_GetImageList(list, LVSIL_STATE), &boxWidth, &boxHeight);
    POINT tick{row.left + 2 + boxWidth / 2, (row.top + row.bottom) / 2};
    LVHITTESTINFO hit{};
    hit.pt = tick;
    ASSERT_EQ(ListView_SubItemHitTest(list, &hit), 1);
    ASSERT_NE(hit.flags & LVHT_ONITEMSTATEICON, 0U) << "the point is on the tick box";
    ClientToScreen(list, &tick);
    test::ClickAt(tick);
    Pump(m_form);
    EXPECT_TRUE(m_form.State().Rows().at(1).ticked);
    EXPECT_EQ(GetFocus(), list);
    Press(m_form, {VK_DOWN});
    EXPECT_EQ(m_form.State().Selector().text, "W-2");
    EXPECT_TRUE(m_form.State().Rows().at(1).ticked);
}

// --help and --version answer in a box with the program's caption and end the program with 0;
// any other command line goes on to the window.
TEST(DesktopStartTest, HelpAndVersionAnswerInAMessageBoxAndEndTheProgram)
{
    struct Case {
        std::string argument;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"--help", app::DesktopHelpText(ProgramFileName(), app::HelpLayout::MessageBox) + "\n"},
        {"--version", app::DesktopVersionText()},
        {"extract.txt", std::nullopt},
        {"--verify", std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.argument);
        app::test::ScriptedUserInterface ui;
        const std::optional<int> status = AnswerInformationRequest(ui, {"tbdatamerge.exe", test.argument});
        if (!test.text) {
            EXPECT_FALSE(status.has_value());
            EXPECT_TRUE(ui.messages.empty());
            continue;
        }
        EXPECT_EQ(status, 0);
        ASSERT_EQ(ui.messages.size(), 1U);
        EXPECT_EQ(ui.messages[0].caption, "Tabrix Data Merge Module [ 2016 ]");
        EXPECT_EQ(ui.messages[0].text + "\n", *test.text);
    }
}

} // namespace
} // namespace tbdm::win32
