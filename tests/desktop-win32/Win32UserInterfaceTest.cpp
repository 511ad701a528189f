/*
 * Tests the Win32 user interface layer: the text conversions at the Windows calls, the
 * common-dialog filter format, busy-cursor counting, message boxes, the open dialog's starting
 * folder, placing a frame inside the work area, and the delayed progress window. The modal calls
 * (message box, open dialog) are driven by a WindowScript whose timer steps run inside their
 * message loops, read what is shown, and then press keys to end them. Each case builds a fresh
 * Win32UserInterface so no state carries over between cases.
 */
#include "desktop-win32/userinterface/Win32UserInterface.h"
#include "WindowScript.h"
#include "core/io/Utf8Path.h"
#include "core/messages/ProgramTexts.h"
#include "desktop-win32/WinApi.h"
#include "desktop-win32/mainwindow/TForm1.h"
#include "desktop-win32/shell/BusyCursor.h"
#include "desktop-win32/shell/Dpi.h"
#include "desktop-win32/text/WindowText.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace tbdm::win32 {
namespace {

using namespace std::chrono_literals;

TEST(WideTextTest, ValuesAreWindows1252AndPathsUtf8AtTheWindowsCalls)
{
    // A Text holds Windows-1252 bytes and AppendPath adds a UTF-8 path, so WideFromText has to
    // decode each part by its own encoding.
    Text message("Value \x80\x93\x81 in ");
    message.AppendPath("C:\\donn\xc3\xa9"
                       "es\\\xd0\x96.txt");
    EXPECT_EQ(WideFromText(message), L"Value \u20ac\u201c\u0081 in C:\\donn\u00e9es\\\u0416.txt");
    // A character that has no Windows-1252 byte, such as the last one here, becomes '?'.
    EXPECT_EQ(Windows1252FromWide(L"1099-m\u00e9\u20ac\u0416"), "1099-m\xe9\x80?");
    // The round trip keeps a four-byte UTF-8 sequence whole, which in UTF-16 is a surrogate pair.
    EXPECT_EQ(Utf8FromWide(WideFromUtf8("d\xc3\xa9j\xc3\xa0 \xf0\x9f\x98\x80")),
        "d\xc3\xa9j\xc3\xa0 \xf0\x9f\x98\x80");
}

TEST(Win32UserInterfaceTest, FiltersBecomeTheCommonDialogsNullSeparatedList)
{
    using namespace std::string_literals;
    // Each '|' becomes a NUL and the list ends with two NULs. An empty filter gives an empty
    // string rather than a bare pair of NULs.
    EXPECT_EQ(CommonDialogFilter("Text files (*.txt)|*.txt|All files (*.*)|*.*"),
        L"Text files (*.txt)\0*.txt\0All files (*.*)\0*.*\0\0"s);
    EXPECT_EQ(CommonDialogFilter(""), L"");
}

// Windows asks each window for its cursor as the mouse moves over it: while busy the main
// window answers with the hourglass, until every busy call is undone.
TEST(Win32UserInterfaceTest, TheHourglassStaysUntilEveryBusyCallIsUndone)
{
    Win32UserInterface ui;
    // The main window is needed because the hourglass is that window's answer to WM_SETCURSOR.
    TForm1 form(ui, {"tbdatamerge.exe"});
    ShowWindow(form.Handle(), SW_SHOW);
    // Low word is the hit-test code and high word the mouse message, as Windows packs them for
    // WM_SETCURSOR.
    const auto mouseOverClient = static_cast<LPARAM>(MAKELONG(HTCLIENT, WM_MOUSEMOVE));
    const auto askCursor = [&] {
        // The cursor is reset to the arrow first, so a window that does not set the hourglass
        // leaves the arrow and can be told apart.
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        SendMessageW(form.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(form.Handle()), mouseOverClient);
        return GetCursor();
    };
    const HCURSOR hourglass = LoadCursorW(nullptr, IDC_WAIT);
    // Two calls on and one off leave one call outstanding, so the program is still busy. Only the
    // second off clears it.
    ui.SetBusyCursor(true);
    ui.SetBusyCursor(true);
    ui.SetBusyCursor(false);
    EXPECT_TRUE(ProgramBusy());
    EXPECT_EQ(askCursor(), hourglass);
    ui.SetBusyCursor(false);
    EXPECT_FALSE(ProgramBusy());
    EXPECT_NE(askCursor(), hourglass);
}

// Each answer from the key a person presses in the box: Enter takes the default button, Escape
// cancels, a letter presses the button it underlines.
TEST(Win32UserInterfaceTest, MessageBoxesShowTheCaptionAndTextAndAnswerAsPressed)
{
    using app::MessageAnswer;
    using app::MessageButtons;
    // Each case pairs a set of buttons with the key pressed and the answer that key must produce.
    struct Case {
        MessageButtons buttons;
        WORD key;
        MessageAnswer answer;
    };
    const Case cases[] = {
        {MessageButtons::Ok, VK_RETURN, MessageAnswer::Ok},
        {MessageButtons::OkCancel, VK_ESCAPE, MessageAnswer::Cancel},
        {MessageButtons::YesNo, VK_RETURN, MessageAnswer::Yes},
        {MessageButtons::YesNo, 'N', MessageAnswer::No},
        {MessageButtons::YesNoCancel, VK_ESCAPE, MessageAnswer::Cancel},
    };
    Text text("Value \x93"
              "caf\xe9\x94 in\r\n");
    text.AppendPath("C:\\donn\xc3\xa9"
                    "es\\\xd0\x96.txt");
    for (const Case& test : cases) {
        // Tags any failure in the loop with the numeric value of the buttons.
        SCOPED_TRACE(static_cast<int>(test.buttons));
        Win32UserInterface ui;
        // The caption is passed in Windows-1252 and converted, so the script waits for the box
        // under its wide caption.
        test::WindowScript script(L"Box caption \u20ac",
            {[] {
                 const HWND box = FindWindowW(nullptr, L"Box caption \u20ac");
                 ASSERT_NE(box, nullptr);
                 EXPECT_EQ(test::WindowText(GetDlgItem(box, 0xFFFF)),
                     L"Value \u201ccaf\u00e9\u201d in\r\nC:\\donn\u00e9es\\\u0416.txt");
             },
                [&] { test::PressKeys({test.key}); }});
        // MessageBox blocks until the scripted key closes the box, and then returns the answer.
        EXPECT_EQ(
            ui.MessageBox("Box caption \x80", text, app::MessageIcon::Question, test.buttons), test.answer);
        EXPECT_TRUE(script.Finished());
    }
}

// The open dialog starts in the folder asked for, unless the proposed name has a folder of
// its own; names beyond the ANSI code page reach it whole.
TEST(Win32UserInterfaceTest, TheOpenDialogStartsInTheFolderAskedForUnlessTheNameHasOne)
{
    const tbdm::test::TempDir dir;
    const std::string asked = dir.File("asked \xC3\xA9");
    const std::string named = dir.File("named \xD0\x96");
    // Both folders are created on disk so the dialog can actually open in either one.
    std::filesystem::create_directories(PathFromUtf8(asked));
    std::filesystem::create_directories(PathFromUtf8(named));
    struct Case {
        std::string fileName;
        std::string shown;
    };
    // An empty name and a bare file name start in the asked folder. A name that carries its own
    // folder starts there instead.
    const Case cases[] = {
        {"", asked},
        {"extract.txt", asked},
        {named + "\\extract.txt", named},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.fileName);
        Win32UserInterface ui;
        app::FileDialogOptions options;
        options.title = "Pick an extract";
        // The proposed name goes in as a UTF-8 path, the same way the folder does.
        options.fileName = Text().AppendPath(test.fileName);
        options.folder = asked;
        std::wstring shown;
        test::WindowScript script(L"Pick an extract",
            {
                [&] {
                    wchar_t folder[MAX_PATH] = {};
                    // CDM_GETFOLDERPATH asks the open dialog for the folder it is showing, while
                    // the dialog is still up.
                    SendMessageW(FindWindowW(nullptr, L"Pick an extract"), CDM_GETFOLDERPATH, MAX_PATH,
                        reinterpret_cast<LPARAM>(folder));
                    shown = folder;
                },
                [] { test::PressKeys({VK_ESCAPE}); },
            });
        // Escape cancels, so no file name comes back.
        EXPECT_FALSE(ui.GetOpenFileName(options).has_value());
        EXPECT_TRUE(script.Finished());
        // The folders are compared as paths, element by element, and the UTF-8 form is printed if
        // they differ.
        EXPECT_EQ(std::filesystem::path(shown), PathFromUtf8(test.shown)) << Utf8FromWide(shown);
    }
}

// A window is moved as little as puts it on the work area; one larger keeps its size, its
// top-left corner, and with it the title bar, on the work area.
TEST(ScreenPlacementTest, AWindowIsMovedInsideTheWorkArea)
{
    const RECT work{0, 0, 1000, 700};
    struct Case {
        RECT frame;
        RECT placed;
    };
    // Worked cases: a left edge of -37 shifts the frame right by 37, giving 0..700. The third
    // frame moves back by 100,100. The last is 1120 by 830, larger than the work area, so it keeps
    // that size with its corner at 0,0.
    const Case cases[] = {
        {{100, 100, 400, 300}, {100, 100, 400, 300}},
        {{-37, 50, 663, 500}, {0, 50, 700, 500}},
        {{800, 600, 1100, 800}, {700, 500, 1000, 700}},
        {{-20, -30, 1100, 800}, {0, 0, 1120, 830}},
    };
    for (const Case& test : cases) {
        const RECT placed = MovedInside(test.frame, work);
        EXPECT_TRUE(EqualRect(&placed, &test.placed))
            << placed.left << "," << placed.top << "," << placed.right << "," << placed.bottom;
    }
}

// Finds the progress window under the main window caption, and counts it as shown only while it is
// visible.
HWND ProgressWindowShown()
{
    const HWND window
        = FindWindowW(nullptr, std::wstring(kMainWindowCaption.begin(), kMainWindowCaption.end()).c_str());
    return window != nullptr && IsWindowVisible(window) ? window : nullptr;
}

TEST(Win32UserInterfaceTest, ProgressShowsOnlyAfterItsDelayAndCancelEndsTheRun)
{
    {
        // With a one-hour delay, ShowProgress reports the run can go on but creates no window. The
        // inner scope ends that interface before the next one starts.
        Win32UserInterface ui(1h);
        EXPECT_TRUE(ui.ShowProgress("Converting", 10));
        EXPECT_EQ(ProgressWindowShown(), nullptr);
    }
    // A zero delay shows the window on the first call.
    Win32UserInterface ui(0ms);
    EXPECT_TRUE(ui.ShowProgress("Converting the data extract: 5,460 records done", 10));
    const HWND progress = ProgressWindowShown();
    ASSERT_NE(progress, nullptr);
    const HWND cancel = FindWindowExW(progress, nullptr, L"Button", L"Cancel");
    ASSERT_NE(cancel, nullptr);
    EXPECT_NE(FindWindowExW(progress, nullptr, L"Static", L"Converting the data extract: 5,460 records done"),
        nullptr);
    // The click is posted, not sent, so it waits in the queue until ShowProgress pumps messages.
    // That call then returns false to end the run.
    PostMessageW(cancel, BM_CLICK, 0, 0);
    EXPECT_FALSE(ui.ShowProgress("Converting", 20));
    ui.EndProgress();
    EXPECT_EQ(ProgressWindowShown(), nullptr);
}

// A run started from a modal window over the main window (the import window): the progress
// blocks that window, and when it goes the main window stays disabled under it.
TEST(Win32UserInterfaceTest, ProgressOverAModalWindowKeepsItsOwnerDisabled)
{
    // Builds visible top-level popups, optionally owned, so the test can arrange a main window
    // with a modal one over it.
    const auto makeWindow = [](HWND owner) {
        return CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, owner, nullptr,
            GetModuleHandleW(nullptr), nullptr);
    };
    const HWND mainWindow = makeWindow(nullptr);
    const HWND modal = makeWindow(mainWindow);
    EnableWindow(mainWindow, FALSE); // as a modal window's loop does
    SetActiveWindow(modal);
    Win32UserInterface ui(0ms);
    // The main window is named as the owner, but the progress window is owned by the active modal
    // window instead, and it disables only that one.
    ui.SetProgressOwner(mainWindow);
    EXPECT_TRUE(ui.ShowProgress("Checking the data extract", 10));
    const HWND progress = ProgressWindowShown();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(GetWindow(progress, GW_OWNER), modal);
    EXPECT_FALSE(IsWindowEnabled(modal));
    ui.EndProgress();
    EXPECT_TRUE(IsWindowEnabled(modal));
    // EndProgress re-enables only the window it disabled, so the main window stays disabled, as
    // the modal loop left it.
    EXPECT_FALSE(IsWindowEnabled(mainWindow));
    DestroyWindow(modal);
    DestroyWindow(mainWindow);
}

} // namespace
} // namespace tbdm::win32
