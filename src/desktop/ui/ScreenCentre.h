#pragma once

class QPoint;
class QRect;
class QWidget;

namespace tbdm::desktop {

// Where a frame goes to be centred on the work area; a frame larger than the area keeps its
// top-left corner inside it, so that its title bar and first controls can be reached.
QPoint CentredInside(const QRect& frame, const QRect& workArea);

// Centres the window's frame, title bar included, on the primary screen's work area. Before a window
// manager has framed a new window only its client area is known: the window is centred by
// that now and once more when its frame appears, so that the frame ends up centred.
void CentreOnPrimaryScreen(QWidget& window);

} // namespace tbdm::desktop
