#pragma once

#include "app/settings/SettingsStore.h"
#include "app/ui/DelayedProgress.h"
#include "app/ui/UserInterface.h"
#include "desktop-win32/WinApi.h"
#include "desktop-win32/print/PrinterChoice.h"
#include "desktop-win32/userinterface/ProgressWindow.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace tbdm::win32 {

// Hands an address (UTF-8) to whatever shows it; false when nothing could.
using AddressOpener = std::function<bool(const std::string& address)>;

// An opener that only appends each address as a line to the file, for the program's tests,
// which check what F1 would show without a browser.
AddressOpener AddressesWrittenTo(const std::wstring& file);

// The application layer's dialogs, message boxes and cursors as Windows shows them. Dialogs
// and message boxes belong to the active window of the program, or stand above every window
// when none of the program's is active (the command-line run).
class Win32UserInterface final : public app::UserInterface {
public:
    // openAddress: how addresses reach the browser; by default the system's ShellExecute.
    explicit Win32UserInterface(
        std::chrono::milliseconds progressDelay = app::kProgressDelay, AddressOpener openAddress = {});
    ~Win32UserInterface() override;
    Win32UserInterface(const Win32UserInterface&) = delete;
    Win32UserInterface& operator=(const Win32UserInterface&) = delete;

    // The window the progress belongs to while it is shown; it alone is shown centred otherwise.
    void SetProgressOwner(HWND owner)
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
    // The program's own settings, opened when a dialog first asks.
    app::SettingsStore* UserSettings() override;

private:
    HWND ProgressOwner() const;

    PrinterChoice m_printer;
    app::DelayedProgress m_progressDelay;
    std::unique_ptr<ProgressWindow> m_progress;
    HWND m_progressOwner = nullptr;
    std::unique_ptr<app::SettingsStore> m_settings;
    AddressOpener m_openAddress;
};

// The filter as the common dialogs take it: "description\0pattern\0...\0\0" from the design's
// "description|pattern|..." pairs.
std::wstring CommonDialogFilter(std::string_view designFilter);

} // namespace tbdm::win32
