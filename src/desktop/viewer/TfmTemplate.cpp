#include "viewer/TfmTemplate.h"

namespace tbdm::desktop {

TfmTemplate::TfmTemplate(UserInterface& ui, QWidget* mainWindow)
    : QDialog(mainWindow)
    , m_ui(ui)
{
    setWindowTitle(QStringLiteral("Data Extract Template"));
}

} // namespace tbdm::desktop
