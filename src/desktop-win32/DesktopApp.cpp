#include "desktop-win32/DesktopApp.h"

#include "app/CommandLineWindows.h"
#include "desktop-win32/mainwindow/TForm1.h"
#include "desktop-win32/userinterface/Win32UserInterface.h"

namespace tbdm::win32 {

int RunDesktop(int showCommand)
{
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
        ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    Win32UserInterface ui;
    TForm1 form1(ui, app::SplitCommandLine(std::wstring_view(GetCommandLineW())));
    ui.SetProgressOwner(form1.Handle());
    // An extract handed over on the command line is converted before the window would show;
    // when its output is saved the program has done its job without the window appearing.
    if (form1.FormShow())
        return 0;
    form1.Show(showCommand);

    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(form1.Handle(), &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}

} // namespace tbdm::win32
