#pragma once

#include <QProgressDialog>

namespace tbdm::desktop {

// How far a long run has got, with its Cancel button: over the owner, modal to it, or on its
// own, centred and modal to the whole program, when there is no owner.
class ProgressWindow final : public QProgressDialog {
public:
    // Shows the window at once with the first text, wide enough for the counts to grow.
    ProgressWindow(QWidget* owner, const QString& text);
};

} // namespace tbdm::desktop
