#include "desktop-win32/mainwindow/TForm1.h"
#include "WindowScript.h"
#include "desktop-win32/WinApi.h"
#include "desktop-win32/shell/Dpi.h"
#include "desktop-win32/text/WindowText.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"
#include "support/UserSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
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
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (!IsDialogMessageW(form.Handle(), &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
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

} // namespace
} // namespace tbdm::win32
