#include "desktop/ui/ScreenCentre.h"

#include <algorithm>

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimerEvent>
#include <QWidget>

namespace tbdm::desktop {
namespace {

void CentreFrame(QWidget& window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    window.move(CentredInside(window.frameGeometry(), screen->availableGeometry()));
}

bool FrameKnown(const QWidget& window)
{
    return window.frameGeometry() != window.geometry();
}

// Centres the window again once its frame is known. The frame may become known without an
// event of the window's own, and a window manager may still place the window after that, so
// the window is looked at now and then for its first two seconds with a frame. A slow start
// (a loaded machine, a remote display) may take seconds before the window is framed at all.
class CentreWhenFramed final : public QObject {
public:
    explicit CentreWhenFramed(QWidget& window)
        : QObject(&window)
        , m_window(window)
    {
        window.installEventFilter(this);
        startTimer(20);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* /*event*/) override
    {
        if (watched == &m_window)
            CentreIfFramed();
        return false;
    }

    void timerEvent(QTimerEvent* /*event*/) override
    {
        constexpr int kLooksOnceFramed = 100;
        constexpr int kLooksWaitingForFrame = 1500;
        const bool framed = FrameKnown(m_window);
        const int looks = framed ? ++m_looksFramed : ++m_looksUnframed;
        if (looks > (framed ? kLooksOnceFramed : kLooksWaitingForFrame))
            Done();
        else
            CentreIfFramed();
    }

private:
    void CentreIfFramed()
    {
        if (m_done || !FrameKnown(m_window))
            return;
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (screen != nullptr
            && (m_window.frameGeometry().topLeft()
                   - CentredInside(m_window.frameGeometry(), screen->availableGeometry()))
                    .manhattanLength()
                > 1)
            CentreFrame(m_window);
    }

    void Done()
    {
        m_done = true;
        m_window.removeEventFilter(this);
        deleteLater();
    }

    QWidget& m_window;
    int m_looksFramed = 0;
    int m_looksUnframed = 0;
    bool m_done = false;
};

} // namespace

QPoint CentredInside(const QRect& frame, const QRect& workArea)
{
    QRect placed = frame;
    placed.moveCenter(workArea.center());
    return {std::max(placed.left(), workArea.left()), std::max(placed.top(), workArea.top())};
}

void CentreOnPrimaryScreen(QWidget& window)
{
    CentreFrame(window);
    if (!FrameKnown(window))
        new CentreWhenFramed(window);
}

} // namespace tbdm::desktop
