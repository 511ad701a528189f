#include "desktop/DesktopApp.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "desktop/mainwindow/TForm1.h"
#include "desktop/shell/CommandLineArguments.h"
#include "desktop/shell/ProgramIcon.h"
#include "desktop/userinterface/QtUserInterface.h"
#include "desktop/viewer/TfmTemplate.h"

namespace tbdm::desktop {

int RunDesktop(int& argc, char** argv)
{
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
    TForm1 form1(ui, CommandLineArguments(argc, argv));
    ui.SetProgressOwner(&form1);
    TfmTemplate fmTemplate(ui, form1);
    form1.SetTemplateViewer(&fmTemplate);
    form1.show();
    // An extract handed over on the command line was converted while the window was about
    // to show; the program has done its job without the window ever appearing.
    if (!form1.isVisible())
        return 0;
    return QApplication::exec();
}

} // namespace tbdm::desktop
