#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/UserInterface.h"

namespace tbdm::app::test {

// A message box as shown: caption and text as bytes, and the text's parts as handed over.
struct ShownMessage {
    std::string caption;
    std::string text;
    Text parts;
    MessageIcon icon;
    MessageButtons buttons;
};

struct PrintJob {
    std::string title;
    std::vector<PrintedPage> pages;
};

// Records what the windows show and answers as the test tells it. An unscripted message
// box is answered OK; an unscripted dialog is cancelled.
class ScriptedUserInterface : public UserInterface {
public:
    MessageAnswer MessageBox(
        const Text& caption, const Text& text, MessageIcon icon, MessageButtons buttons) override;
    std::optional<std::string> GetOpenFileName(const FileDialogOptions& options) override;
    std::optional<std::string> GetSaveFileName(const FileDialogOptions& options) override;
    std::optional<PageMetrics> PrinterSetup() override;
    void PrintPages(const Text& jobTitle, const std::vector<PrintedPage>& pages) override;
    void Beep() override;
    void SetBusyCursor(bool busy) override;
    bool ShowProgress(const Text& text, int percent) override;
    void EndProgress() override;
    bool OpenInBrowser(const std::string& address) override;
    SettingsStore* UserSettings() override
    {
        return settings;
    }

    std::deque<MessageAnswer> messageAnswers;
    std::deque<std::optional<std::string>> fileAnswers;
    // Stands for the user's choice in the printer set-up dialog; cancels when empty.
    std::optional<PageMetrics> pageToPrint;

    std::vector<ShownMessage> messages;
    std::vector<FileDialogOptions> openDialogs;
    std::vector<FileDialogOptions> saveDialogs;
    std::vector<PrintJob> printJobs;
    // The busy state at each printer set-up dialog, and every change of it.
    std::vector<bool> busyDuringPrinterSetup;
    std::vector<bool> cursorChanges;
    int beeps = 0;
    // The texts of every progress report; the run is cancelled at report number cancelAtProgress.
    std::vector<std::string> progressTexts;
    int cancelAtProgress = -1;
    int progressEnds = 0;
    int busyDepth = 0;
    // Every address handed to the browser, which starts unless told not to.
    std::vector<std::string> browserAddresses;
    bool browserStarts = true;
    // Where the dialogs keep their last folder; none unless a test gives one.
    SettingsStore* settings = nullptr;

protected:
    // The printer set-up dialog's answer.
    virtual std::optional<PageMetrics> ChoosePage();

private:
    std::optional<std::string> NextFile();
};

} // namespace tbdm::app::test
