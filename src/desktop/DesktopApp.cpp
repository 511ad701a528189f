#include "desktop/DesktopApp.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "app/DesktopOptions.h"
#include "desktop/mainwindow/TForm1.h"
#include "desktop/shell/CommandLineArguments.h"
#include "desktop/shell/ProgramIcon.h"
#include "desktop/userinterface/QtUserInterface.h"
#include "desktop/viewer/TfmTemplate.h"

namespace tbdm::desktop {

namespace {

// --help and --version answer on standard output, as a console program does, without a
// window and before Qt looks for a display; nullopt: the windows are wanted.
std::optional<std::string> ConsoleAnswer(const std::vector<std::string>& arguments)
{
    const app::DesktopRequest request = app::ReadDesktopRequest(arguments);
    if (request.start == app::DesktopStart::Help)
        return app::DesktopHelpText(std::filesystem::path(arguments.front()).filename().string());
    if (request.start == app::DesktopStart::Version)
        return app::DesktopVersionText();
    return std::nullopt;
}

} // namespace

int RunDesktop(int& argc, char** argv)
{
    const std::vector<std::string> arguments = CommandLineArguments(argc, argv);
    if (const std::optional<std::string> answer = ConsoleAnswer(arguments)) {
        const bool written = std::fwrite(answer->data(), 1, answer->size(), stdout) == answer->size();
        return written && std::fflush(stdout) == 0 ? 0 : 1;
    }
    QApplication application(argc, argv);
    // Qt's file dialogs keep their history in the user's settings; this program keeps no
    // settings of its own, so theirs go to a folder that goes with the program.
    const QTemporaryDir qtSettings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, qtSettings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, qtSettings.path());
    // The application's title is the error box's caption and is kept in the core; Qt's
    // display name would be appended to every window caption.
    QApplication::setWindowIcon(ProgramIcon());
    // Lets the desktop match the windows to the menu entry, and so to its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("tbdatamerge"));

    QtUserInterface ui;
    TForm1 form1(ui, arguments);
    ui.SetProgressOwner(&form1);
    TfmTemplate fmTemplate(ui, form1);
    form1.SetTemplateViewer(&fmTemplate);
    form1.show();
    // An extract handed over on the command line was converted while the window was about
    // to show; the program has done its job without the window ever appearing.
    if (!form1.isVisible())
        return form1.ExitCode();
    const int loop = QApplication::exec();
    return loop != 0 ? loop : form1.ExitCode();
}

} // namespace tbdm::desktop
