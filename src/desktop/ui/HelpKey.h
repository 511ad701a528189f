#pragma once

#include "app/help/UserGuide.h"

class QWidget;

namespace tbdm::desktop {

// F1 anywhere in the window opens the user guide at the window's section in the browser.
void InstallHelpKey(QWidget& window, app::UserInterface& ui, app::HelpTopic topic);

} // namespace tbdm::desktop
