/*
 * Tests the template viewer by calling ShowTfmTemplate modally over a plain owner window while a
 * WindowScript plays the test's steps, one per timer tick, from inside the viewer's message loop.
 * The fixture's ScriptedUserInterface stands between the viewer and the user: it hands back queued
 * file answers and records save dialogs, printer-setup busy states and print jobs for the steps to
 * check. After the viewer returns, Show checks that every step ran, that the viewer is gone and
 * that the owner is enabled again. The helpers find the viewer and its children afresh on every
 * call.
 */
#include "desktop-win32/viewer/TfmTemplate.h"
#include "WindowScript.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace tbdm::win32 {
namespace {

using test::Describe;
using test::PressKeys;
using test::WindowText;

// Both the script and the lookup helpers find the viewer by this exact title, so it has to match
// the caption the viewer sets.
constexpr const wchar_t* kCaption = L"Data Extract Template";

// A template whose lines hold the Windows-1252 letters that differ from Latin-1 and from UTF-8.
// The KEY line is wider than the window.
const std::vector<std::string> kLines = {"FORM W-2", "KEY 200" + std::string(200, '1'), "", "{BEGIN DATA}",
    "Caf\xE9 \x80 \x93quoted\x94", "{END DATA}"};

// The memo shows the lines joined by CRLF, with nothing after the last line. That makes six lines,
// and EM_GETLINECOUNT returning 6 shows the 200-wide KEY line was not wrapped.
const std::wstring kMemoText = L"FORM W-2\r\nKEY 200" + std::wstring(200, L'1')
    + L"\r\n\r\n{BEGIN DATA}\r\nCaf\u00E9 \u20AC \u201Cquoted\u201D\r\n{END DATA}";

// Returns null once the viewer has closed, which Show relies on after the modal call.
HWND Viewer()
{
    return FindWindowW(nullptr, kCaption);
}

// Matches a child by its window text, so button captions are passed with their ampersand, as in
// L"&Print".
HWND Control(const wchar_t* text)
{
    return FindWindowExW(Viewer(), nullptr, nullptr, text);
}

// The memo is the viewer's first EDIT child.
HWND Memo()
{
    return FindWindowExW(Viewer(), nullptr, L"EDIT", nullptr);
}

class TfmTemplateTest : public testing::Test {
protected:
    // The script has to exist before ShowTfmTemplate, because that call blocks until the viewer
    // closes and the steps only run from ticks dispatched by its loop. The last step must close
    // the viewer; if it does not, the script's tick reports a failure and posts IDCANCEL.
    void Show(std::vector<std::function<void()>> steps)
    {
        test::WindowScript script(kCaption, std::move(steps));
        ShowTfmTemplate(owner.Handle(), ui, kLines);
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(Viewer(), nullptr);
        EXPECT_TRUE(IsWindowEnabled(owner.Handle())) << "the main window is usable again";
    }

    tbdm::test::TempDir dir;
    app::test::ScriptedUserInterface ui;
    // The first test expects the viewer's frame to start at this frame's top-left corner, 130,70.
    test::OwnerWindow owner{RECT{130, 70, 830, 560}};
};

TEST_F(TfmTemplateTest, ShowsTheTemplateReadOnlyAtTheMainWindowsCornerWithTheDesignedClientArea)
{
    Show({
        [&] {
            ASSERT_NE(Viewer(), nullptr);
            EXPECT_FALSE(IsWindowEnabled(owner.Handle())) << "modal over the main window";
            RECT frame{};
            RECT client{};
            GetWindowRect(Viewer(), &frame);
            GetClientRect(Viewer(), &client);
            EXPECT_EQ(frame.left, 130);
            EXPECT_EQ(frame.top, 70);
            EXPECT_EQ(client.right, 688);
            EXPECT_EQ(client.bottom, 446);
            EXPECT_EQ(WindowText(Memo()), kMemoText);
            EXPECT_EQ(SendMessageW(Memo(), EM_GETLINECOUNT, 0, 0), 6) << "no line is wrapped";
            EXPECT_EQ(GetFocus(), Control(L"&Print")) << Describe(GetFocus());
            // A click puts the caret in the memo; Tab never does.
            SetFocus(Memo());
        },
        [] {
            // Each key press is its own step, so the message loop has handled it before the next
            // step looks at the result. Ctrl+Home and then Shift+End select the whole first line.
            PressKeys({VK_CONTROL, VK_HOME});
        },
        [] {
            PressKeys({VK_SHIFT, VK_END});
        },
        [] {
            PressKeys({VK_CONTROL, 'C'});
        },
        [] { EXPECT_EQ(test::ClipboardText(), L"FORM W-2") << "the text can be selected and copied"; },
        [] { PressKeys({'X'}); },
        [] { EXPECT_EQ(WindowText(Memo()), kMemoText) << "typing changes nothing"; },
        [] { PressKeys({VK_RETURN}); },
        [&] {
            EXPECT_EQ(WindowText(Memo()), kMemoText);
            EXPECT_NE(Viewer(), nullptr) << "Enter in the memo neither closes nor presses a button";
            EXPECT_TRUE(ui.saveDialogs.empty());
            EXPECT_TRUE(ui.busyDuringPrinterSetup.empty());
        },
        [] { PressKeys({VK_ESCAPE}); },
    });
}

TEST_F(TfmTemplateTest, TabSkipsTheMemoAndKeysPressTheButtonsAsInAnyDialog)
{
    // The UTF-8 file name checks that the save writes through a path outside the ANSI code page.
    const std::string path = dir.File("caf\xC3\xA9 w2.txt");
    // The first Save gets this path and writes the file. The second, pressed with Space, gets no
    // answer, as if cancelled, so it writes nothing.
    ui.fileAnswers.push_back(path);
    ui.fileAnswers.push_back(std::nullopt);
    ui.pageToPrint = app::PageMetrics{1000, 10, 80};
    // Makes a step that checks focus is on the control with this caption, naming the focused
    // window if it is not.
    const auto focusIs = [](const wchar_t* caption) {
        return [caption] { EXPECT_EQ(GetFocus(), Control(caption)) << Describe(GetFocus()); };
    };
    Show({
        [] { PressKeys({VK_TAB}); },
        focusIs(L"&Save"),
        [] { PressKeys({VK_TAB}); },
        focusIs(L"&Close"),
        [] { PressKeys({VK_TAB}); },
        focusIs(L"&Print"),
        [] {
            // Alt plus the underlined letter presses Save without moving focus there first.
            PressKeys({VK_MENU, 'S'});
        },
        [&] {
            ASSERT_EQ(ui.saveDialogs.size(), 1u);
            EXPECT_EQ(ui.saveDialogs[0].title.Bytes(), "SAVE FORM W-2 TEMPLATE");
            std::string saved;
            // The expected file is every line followed by CRLF, the last one included, with the
            // bytes written as they are in kLines.
            for (const std::string& line : kLines)
                saved += line + "\r\n";
            EXPECT_EQ(tbdm::test::ReadFileBytes(path), saved);
            // Focus goes back to Save so that the Space press that follows acts on that button.
            SetFocus(Control(L"&Save"));
        },
        [] { PressKeys({VK_SPACE}); },
        [&] { EXPECT_EQ(ui.saveDialogs.size(), 2u) << "Space presses the focused button"; },
        [] {
            PressKeys({VK_MENU, 'P'});
        },
        [&] {
            // Printer setup happened exactly once, and the busy state was on at that time.
            EXPECT_EQ(ui.busyDuringPrinterSetup, std::vector<bool>{true});
            ASSERT_EQ(ui.printJobs.size(), 1u);
            EXPECT_EQ(ui.printJobs[0].title, "FORM W-2 DATA EXTRACT TEMPLATE");
            EXPECT_NE(Viewer(), nullptr) << "saving and printing leave the viewer open";
        },
        [] {
            PressKeys({VK_MENU, 'C'});
        },
    });
}

} // namespace
} // namespace tbdm::win32
