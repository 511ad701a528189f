#pragma once

#include "app/ui/UserInterface.h"

#include <functional>

namespace tbdm::app {

// The application's error box: the application title as caption, the error icon, one OK
// button, and the message with the final-period rule applied.
void ShowErrorBox(UserInterface& ui, const Text& message);

// The boundary of every event handler: an error the handler raises ends it, is shown in
// the error box, and the program carries on. No exception may cross into a toolkit's loop.
void RunHandler(UserInterface& ui, const std::function<void()>& handler);

} // namespace tbdm::app
