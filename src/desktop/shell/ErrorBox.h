#pragma once

#include <functional>
#include <string_view>

#include "platform/UserInterface.h"

namespace tbdm::desktop {

// The application's error box: the application title as caption, the error icon, one OK
// button, and the message with the final-period rule applied.
void ShowErrorBox(UserInterface& ui, std::string_view message);

// The boundary of every event handler: an error the handler raises ends it, is shown in
// the error box, and the program carries on. No exception may cross into Qt's event loop.
void RunHandler(UserInterface& ui, const std::function<void()>& handler);

} // namespace tbdm::desktop
