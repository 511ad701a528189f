/*
 * Builds a progress dialog that shows at once, never closes or resets by itself, runs from 0 to
 * 100, and is modal to its owner or, without one, to the whole program.
 */
#include "desktop/userinterface/ProgressWindow.h"

#include "app/ui/ProgressWindowTexts.h"
#include "core/messages/ProgramTexts.h"
#include "desktop/encoding/Windows1252.h"
#include "desktop/ui/ScreenCentre.h"

namespace tbdm::desktop {

ProgressWindow::ProgressWindow(QWidget* owner, const QString& text)
    : QProgressDialog(owner)
{
    setWindowTitle(DecodeWindows1252(kMainWindowCaption));
    setWindowModality(owner != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    setMinimumDuration(0);
    setRange(0, 100);
    setAutoClose(false);
    setAutoReset(false);
    // Wide enough for growing counts, so that the window keeps its size and place.
    setCancelButtonText(DecodeWindows1252(app::kCancelProgressButtonText));
    // The label is first measured with a nine-digit count appended, that width is fixed as the
    // minimum, and then the real text is set.
    setLabelText(text + QStringLiteral("000,000,000"));
    setMinimumWidth(sizeHint().width());
    setLabelText(text);
    show();
    // Without an owner, the window is centred on the primary screen after show().
    if (owner == nullptr)
        CentreOnPrimaryScreen(*this);
}

} // namespace tbdm::desktop
