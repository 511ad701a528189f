#include "desktop/ui/HelpKey.h"

#include <QCoreApplication>
#include <QFile>
#include <QShortcut>
#include <QWidget>

namespace tbdm::desktop {

void InstallHelpKey(QWidget& window, app::UserInterface& ui, app::HelpTopic topic)
{
    auto* help = new QShortcut(QKeySequence::HelpContents, &window);
    // Only the active window answers, so that F1 over a dialog explains the dialog.
    help->setContext(Qt::WindowShortcut);
    QObject::connect(help, &QShortcut::activated, &window, [&ui, topic] {
        app::ShowHelp(ui, topic, QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
    });
}

} // namespace tbdm::desktop
