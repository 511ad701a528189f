#include "ui/ScreenCentre.h"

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
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

bool FrameKnown(const QWidget& window)
{
    return window.frameGeometry() != window.geometry();
}

// Centres the window again as soon as its frame is known, then goes. The frame may become
// known without an event of the window's own, so the window is also looked at now and then
// for a while.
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
        constexpr int kLooksBeforeGivingUp = 100;
        if (++m_looks > kLooksBeforeGivingUp)
            Done();
        else
            CentreIfFramed();
    }

private:
    void CentreIfFramed()
    {
        if (m_done || !FrameKnown(m_window))
            return;
        CentreFrame(m_window);
        Done();
    }

    void Done()
    {
        m_done = true;
        m_window.removeEventFilter(this);
        deleteLater();
    }

    QWidget& m_window;
    int m_looks = 0;
    bool m_done = false;
};

} // namespace

void CentreOnPrimaryScreen(QWidget& window)
{
    CentreFrame(window);
    if (!FrameKnown(window))
        new CentreWhenFramed(window);
}

} // namespace tbdm::desktop
