#pragma once

#include "app/print/TemplatePaging.h"
#include "core/messages/Text.h"

#include <optional>
#include <string>
#include <vector>

namespace tbdm::app {

enum class MessageIcon { None, Information, Warning, Question, Error };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// What an open or save dialog is asked to show. The filter is written as the windows'
// design gives it: description and pattern pairs separated by "|".
struct FileDialogOptions {
    Text title;
    Text fileName;
    std::string filter;
    std::string defaultExtension;
    bool overwritePrompt = false;
    // The folder the dialog starts in (UTF-8) when fileName names none; empty: the system's
    // choice.
    std::string folder;
};

class SettingsStore;

// Everything the windows show outside themselves goes through here, so that each front end
// shows it its own way and tests script the answers. Paths come back as UTF-8.
class UserInterface {
public:
    virtual ~UserInterface() = default;

    // A CR LF inside text shows as a line break.
    virtual MessageAnswer MessageBox(
        const Text& caption, const Text& text, MessageIcon icon, MessageButtons buttons)
        = 0;
    // The chosen file, or nothing when the user cancels.
    virtual std::optional<std::string> GetOpenFileName(const FileDialogOptions& options) = 0;
    virtual std::optional<std::string> GetSaveFileName(const FileDialogOptions& options) = 0;
    // The printer set-up dialog: the chosen page as the template's font fills it, or nothing
    // when the user cancels. The printer and its settings stay chosen for the next print.
    virtual std::optional<PageMetrics> PrinterSetup() = 0;
    // Prints the pages on the printer chosen last; throws UserError when the job cannot
    // start or the printer fails on the way.
    virtual void PrintPages(const Text& jobTitle, const std::vector<PrintedPage>& pages) = 0;
    virtual void Beep() = 0;
    // Calls nest: each true is undone by one false.
    virtual void SetBusyCursor(bool busy) = 0;
    // How far a long run has got; shown only once the run has lasted about half a second.
    // False once the user has asked to cancel. EndProgress takes the display away.
    virtual bool ShowProgress(const Text& text, int percent) = 0;
    virtual void EndProgress() = 0;
    // Hands an address (a file: URL with its #section) to the system's browser. False when the
    // system could not start one.
    virtual bool OpenInBrowser(const std::string& address) = 0;
    // The program's own per-user settings, where the dialogs' last folder is kept; null: the
    // dialogs remember nothing.
    virtual SettingsStore* UserSettings()
    {
        return nullptr;
    }
};

// The hourglass for as long as the guard lives, restored on every way out.
class BusyCursor {
public:
    explicit BusyCursor(UserInterface& ui)
        : m_ui(ui)
    {
        m_ui.SetBusyCursor(true);
    }
    ~BusyCursor()
    {
        m_ui.SetBusyCursor(false);
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    UserInterface& m_ui;
};

} // namespace tbdm::app
