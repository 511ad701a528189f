#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/UserInterface.h"

namespace tbdm::desktop::test {

struct ShownMessage {
    QString caption;
    QString text;
    MessageIcon icon;
    MessageButtons buttons;
};

// Records what the windows show and answers as the test tells it. An unscripted message
// box is answered OK; an unscripted dialog is cancelled.
class ScriptedUserInterface final : public UserInterface {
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

    std::deque<MessageAnswer> messageAnswers;
    std::deque<std::optional<QString>> fileAnswers;
    // Stands for the user's choices in the printer setup dialog; cancels when empty.
    std::function<bool(QPrinter&)> printerSetup;

    std::vector<ShownMessage> messages;
    std::vector<FileDialogOptions> openDialogs;
    std::vector<FileDialogOptions> saveDialogs;
    // The busy state at each printer setup dialog, and every change of it.
    std::vector<bool> busyDuringPrinterSetup;
    std::vector<bool> cursorChanges;
    int beeps = 0;
    // The texts of every progress report; the run is cancelled at report number cancelAtProgress.
    std::vector<QString> progressTexts;
    int cancelAtProgress = -1;
    int progressEnds = 0;
    int busyDepth = 0;

private:
    std::optional<QString> NextFile();
};

} // namespace tbdm::desktop::test
