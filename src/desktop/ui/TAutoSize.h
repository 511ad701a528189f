#pragma once

#include <QPointer>
#include <QWidget>

namespace tbdm::desktop {

// A 2 x 2 marker placed at the bottom-right corner of a window's designed client area.
// The first time the window is shown, the marker gives it that client area, within the
// window's size limits, whatever the platform's frame. It watches the window only while
// it exists: Qt drops a destroyed event filter by itself.
class TAutoSize : public QWidget {
public:
    // owner must be a window; the marker becomes its child at the given place.
    TAutoSize(QWidget& owner, const QRect& geometry);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ResizeOwner();

    QPointer<QWidget> m_owner;
    bool m_adjusted = false;
};

} // namespace tbdm::desktop
