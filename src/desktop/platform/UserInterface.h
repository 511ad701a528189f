#pragma once

#include <optional>

#include <QString>

class QPrinter;
class QWidget;

namespace tbdm::desktop {

enum class MessageIcon { None, Information, Warning, Question, Error };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// What an open or save dialog is asked to show. The filter is written as the windows'
// design gives it: description and pattern pairs separated by "|".
struct FileDialogOptions {
    QString title;
    QString fileName;
    QString filter;
    QString defaultExtension;
    bool overwritePrompt = false;
};

// Everything the windows show outside themselves goes through here, so that tests can
// script the answers and see what was shown.
class UserInterface {
public:
    virtual ~UserInterface() = default;

    // A CR LF inside text shows as a line break.
    virtual MessageAnswer MessageBox(
        const QString& caption, const QString& text, MessageIcon icon, MessageButtons buttons)
        = 0;
    // The chosen file, or nothing when the user cancels.
    virtual std::optional<QString> GetOpenFileName(const FileDialogOptions& options) = 0;
    virtual std::optional<QString> GetSaveFileName(const FileDialogOptions& options) = 0;
    // True when the user confirms the printer and its settings, which land in printer.
    virtual bool PrinterSetup(QPrinter& printer) = 0;
    virtual void Beep() = 0;
    // Calls nest: each true is undone by one false.
    virtual void SetBusyCursor(bool busy) = 0;
    // How far a long run over owner has got; shown only once the run has lasted about half a
    // second. False once the user has asked to cancel. EndProgress takes the display away.
    virtual bool ShowProgress(QWidget& owner, const QString& text, int percent) = 0;
    virtual void EndProgress() = 0;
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

} // namespace tbdm::desktop
