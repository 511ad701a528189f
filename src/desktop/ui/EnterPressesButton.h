#pragma once

class QAbstractButton;

namespace tbdm::desktop {

// Enter and Return press the button while it has the focus, as Space does and as buttons on
// Windows always have.
void PressOnEnter(QAbstractButton& button);

} // namespace tbdm::desktop
