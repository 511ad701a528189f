#pragma once

#include <QApplication>
#include <QTest>

namespace tbdm::desktop::test {

// A key pressed and released on the control that has the focus, as a person types it.
inline void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
}

// Tab until the control has the focus; false when the walk comes round without reaching it.
inline bool TabTo(QWidget* control)
{
    for (int step = 0; step < 16 && QApplication::focusWidget() != control; ++step)
        Press(Qt::Key_Tab);
    return QApplication::focusWidget() == control;
}

} // namespace tbdm::desktop::test
