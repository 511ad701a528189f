#include "ui/ScreenCentre.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tbdm::desktop {
namespace {

void CentreFrame(QWidget& window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

bool FrameKnown(const QWidget& window)
{
    return window.frameGeometry() != window.geometry();
}

// Centres the window again at the first event after its frame became known, then goes.
class CentreWhenFramed final : public QObject {
public:
    explicit CentreWhenFramed(QWidget& window)
        : QObject(&window)
        , m_window(window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool geometryEvent = event->type() == QEvent::Move || event->type() == QEvent::Resize
            || event->type() == QEvent::WindowActivate;
        if (watched == &m_window && geometryEvent && FrameKnown(m_window)) {
            m_window.removeEventFilter(this);
            CentreFrame(m_window);
            deleteLater();
        }
        return false;
    }

private:
    QWidget& m_window;
};

} // namespace

void CentreOnPrimaryScreen(QWidget& window)
{
    CentreFrame(window);
    if (!FrameKnown(window))
        new CentreWhenFramed(window);
}

} // namespace tbdm::desktop
