#include "desktop/ui/TAutoSize.h"

#include <QEvent>
#include <stdexcept>

namespace tbdm::desktop {

TAutoSize::TAutoSize(QWidget& owner, const QRect& geometry)
    : QWidget(&owner)
    , m_owner(&owner)
{
    if (!owner.isWindow())
        throw std::invalid_argument("TAutoSize needs a window as its owner");
    setGeometry(geometry);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    owner.installEventFilter(this);
}

bool TAutoSize::eventFilter(QObject* watched, QEvent* event)
{
    // The show event arrives before the window is on screen, so the user never sees the
    // window at another size.
    if (watched == m_owner && event->type() == QEvent::Show && !m_adjusted) {
        ResizeOwner();
        m_adjusted = true;
    }
    return QWidget::eventFilter(watched, event);
}

void TAutoSize::ResizeOwner()
{
    // resize() keeps the window within its minimum and maximum size.
    m_owner->resize(x() + width(), y() + height());
}

} // namespace tbdm::desktop
