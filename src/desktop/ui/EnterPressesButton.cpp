/*
 * Gives a button an event filter that turns an unmodified Return or Enter key press into a click
 * while the button is enabled. The filter is a child of the button, so it is deleted with it.
 */
#include "desktop/ui/EnterPressesButton.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace tbdm::desktop {
namespace {

class EnterPressesButton final : public QObject {
public:
    explicit EnterPressesButton(QAbstractButton& button)
        : QObject(&button)
        , m_button(button)
    {
        button.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_button || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || key->modifiers() != Qt::NoModifier || !m_button.isEnabled())
            return false;
        m_button.click();
        // Returning true consumes the key press, so it goes no further.
        return true;
    }

private:
    QAbstractButton& m_button;
};

} // namespace

void PressOnEnter(QAbstractButton& button)
{
    // The button owns the filter through its QObject parent, so nothing keeps this pointer.
    new EnterPressesButton(button);
}

} // namespace tbdm::desktop
