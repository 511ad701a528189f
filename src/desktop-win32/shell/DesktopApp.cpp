#include "desktop-win32/shell/DesktopApp.h"

#include "app/CommandLineWindows.h"
#include "desktop-win32/mainwindow/MainForm.h"
#include "desktop-win32/platform/Win32UserInterface.h"

namespace tbdm::win32 {

int RunDesktop(int showCommand)
{
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
        ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    Win32UserInterface ui;
    MainForm form(ui, app::SplitCommandLine(std::wstring_view(GetCommandLineW())));
    ui.SetProgressOwner(form.Handle());
    // An extract handed over on the command line is converted before the window would show;
    // when its output is saved the program has done its job without the window appearing.
    if (form.FormShow())
        return 0;
    form.Show(showCommand);

    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(form.Handle(), &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}

} // namespace tbdm::win32
