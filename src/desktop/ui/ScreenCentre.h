#pragma once

class QWidget;

namespace tbdm::desktop {

// Centres the window's frame, title bar included, on the primary screen. Before a window
// manager has framed a new window only its client area is known: the window is centred by
// that now and once more when its frame appears, so that the frame ends up centred.
void CentreOnPrimaryScreen(QWidget& window);

} // namespace tbdm::desktop
