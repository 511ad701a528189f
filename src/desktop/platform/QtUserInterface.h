#pragma once

#include "platform/UserInterface.h"

#include <memory>

#include <QElapsedTimer>
#include <QProgressDialog>

namespace tbdm::desktop {

// The real screen: Qt's message boxes and the program's top-most dialogs, each owned by
// the window the user is working in.
class QtUserInterface final : public UserInterface {
public:
    MessageAnswer MessageBox(
        const QString& caption, const QString& text, MessageIcon icon, MessageButtons buttons) override;
    std::optional<QString> GetOpenFileName(const FileDialogOptions& options) override;
    std::optional<QString> GetSaveFileName(const FileDialogOptions& options) override;
    bool PrinterSetup(QPrinter& printer) override;
    void Beep() override;
    void SetBusyCursor(bool busy) override;
    bool ShowProgress(QWidget& owner, const QString& text, int percent) override;
    void EndProgress() override;

private:
    std::unique_ptr<QProgressDialog> m_progress;
    QElapsedTimer m_progressClock;
};

} // namespace tbdm::desktop
