#pragma once

#include <QDialog>

#include "platform/UserInterface.h"

namespace tbdm::desktop {

// The template viewer, shown modally over the main window.
class TfmTemplate : public QDialog {
public:
    TfmTemplate(UserInterface& ui, QWidget* mainWindow);

private:
    UserInterface& m_ui;
};

} // namespace tbdm::desktop
