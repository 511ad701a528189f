#pragma once

#include <chrono>
#include <memory>

#include "app/settings/SettingsStore.h"
#include "app/ui/DelayedProgress.h"
#include "app/ui/UserInterface.h"
#include "desktop/userinterface/ProgressWindow.h"
#include "desktop/viewer/TemplatePrinter.h"

namespace tbdm::desktop {

// The real screen: Qt's message boxes and the program's top-most dialogs, each owned by
// the window the user is working in. Texts are decoded part by part: paths as UTF-8,
// values and labels as Windows-1252.
class QtUserInterface final : public app::UserInterface {
public:
    // progressDelay: how long a run goes before its progress shows.
    explicit QtUserInterface(std::chrono::milliseconds progressDelay = app::kProgressDelay);

    // The window that long runs report their progress over.
    void SetProgressOwner(QWidget* owner)
    {
        m_progressOwner = owner;
    }

    app::MessageAnswer MessageBox(
        const Text& caption, const Text& text, app::MessageIcon icon, app::MessageButtons buttons) override;
    std::optional<std::string> GetOpenFileName(const app::FileDialogOptions& options) override;
    std::optional<std::string> GetSaveFileName(const app::FileDialogOptions& options) override;
    std::optional<app::PageMetrics> PrinterSetup() override;
    void PrintPages(const Text& jobTitle, const std::vector<app::PrintedPage>& pages) override;
    void Beep() override;
    void SetBusyCursor(bool busy) override;
    bool ShowProgress(const Text& text, int percent) override;
    void EndProgress() override;
    bool OpenInBrowser(const std::string& address) override;
    // Opened when first asked for: the same per-user store as the import's mappings.
    app::SettingsStore* UserSettings() override;

private:
    void OpenProgress(const Text& text);

    TemplatePrinter m_printer;
    app::DelayedProgress m_progressDelay;
    QWidget* m_progressOwner = nullptr;
    std::unique_ptr<ProgressWindow> m_progress;
    std::unique_ptr<app::SettingsStore> m_settings;
};

} // namespace tbdm::desktop
