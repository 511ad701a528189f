#include "desktop-win32/DesktopApp.h"

#include "app/CommandLineWindows.h"
#include "app/DesktopOptions.h"
#include "core/messages/ProgramTexts.h"
#include "desktop-win32/mainwindow/TForm1.h"
#include "desktop-win32/shell/DialogWindow.h"
#include "desktop-win32/shell/ProgramFileName.h"
#include "desktop-win32/userinterface/Win32UserInterface.h"

namespace tbdm::win32 {
namespace {

// The program's own tests name a file in TBDM_BROWSER_LOG to read what F1 hands the browser.
AddressOpener BrowserOfThisRun()
{
    const DWORD length = GetEnvironmentVariableW(L"TBDM_BROWSER_LOG", nullptr, 0);
    if (length == 0)
        return {};
    std::wstring file(length, L'\0');
    file.resize(GetEnvironmentVariableW(L"TBDM_BROWSER_LOG", file.data(), length));
    return AddressesWrittenTo(file);
}

} // namespace

std::optional<int> AnswerInformationRequest(app::UserInterface& ui, const std::vector<std::string>& arguments)
{
    const app::DesktopRequest request = app::ReadDesktopRequest(arguments);
    if (request.start != app::DesktopStart::Help && request.start != app::DesktopStart::Version)
        return std::nullopt;
    std::string text = request.start == app::DesktopStart::Help
        ? app::DesktopHelpText(ProgramFileName(), app::HelpLayout::MessageBox)
        : app::DesktopVersionText();
    // The box would show the last line break as an empty line.
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    ui.MessageBox(
        Text(kMainWindowCaption), Text(text), app::MessageIcon::Information, app::MessageButtons::Ok);
    return 0;
}

int RunDesktop(int showCommand)
{
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
        ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    Win32UserInterface ui(app::kProgressDelay, BrowserOfThisRun());
    const std::vector<std::string> arguments = app::SplitCommandLine(std::wstring_view(GetCommandLineW()));
    if (const std::optional<int> answered = AnswerInformationRequest(ui, arguments))
        return *answered;
    TForm1 form1(ui, arguments);
    ui.SetProgressOwner(form1.Handle());
    // An extract handed over on the command line is converted before the window would show;
    // when its output is saved the program has done its job without the window appearing.
    if (form1.FormShow())
        return form1.ExitCode();
    form1.Show(showCommand);

    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        HandleLoopMessage(form1.Handle(), message);
    // A conversion asked for on the command line that failed is told to the calling program,
    // even when the person went on to use the window.
    return form1.ExitCode();
}

} // namespace tbdm::win32
