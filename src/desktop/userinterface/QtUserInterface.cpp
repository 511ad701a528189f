/*
 * Implements the application's user-interface calls with Qt: message boxes, file and printer
 * dialogs, printing, beeps, the busy cursor, a delayed progress window, user settings and the
 * browser. Dialogs are owned by the active modal widget, or else by the active window, and float
 * on top when there is neither. Application text goes through DecodeText before it reaches Qt, and
 * returned file names are encoded back to the system's bytes. Progress runs as repeated
 * ShowProgress calls followed by EndProgress, which closes the window and restarts the delay.
 */
#include "desktop/userinterface/QtUserInterface.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

#include <QFile>

#include "desktop/encoding/Windows1252.h"
#include "desktop/ui/TopMostDialogs.h"
#include "desktop/userinterface/MessageLayout.h"
#include "desktop/userinterface/ProgressWindow.h"
#include "desktop/viewer/TfmTemplate.h"

namespace tbdm::desktop {

using app::FileDialogOptions;
using app::MessageAnswer;
using app::MessageButtons;
using app::MessageIcon;

namespace {

// A modal dialog comes first, so a new dialog stacks over it rather than under it.
QWidget* DialogOwner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

QMessageBox::Icon ToQt(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    // None, and any value not listed, gives no icon.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQt(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::Ok:
        break;
    }
    // Ok, and any value not listed, gives a single OK button.
    return QMessageBox::Ok;
}

MessageAnswer FromQt(int button)
{
    switch (button) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    default:
        // Ok, and any other button code, maps to Ok.
        return MessageAnswer::Ok;
    }
}

std::optional<std::string> RunFileDialog(TTopMostFileDialog& dialog, const FileDialogOptions& options)
{
    if (!options.title.Empty())
        dialog.setWindowTitle(DecodeText(options.title));
    dialog.setNameFilters(QtNameFilters(QString::fromStdString(options.filter)));
    dialog.SetDefaultExtension(QString::fromStdString(options.defaultExtension));
    // The flag is the inverse of the option: overwritePrompt false suppresses Qt's overwrite
    // confirmation.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.overwritePrompt);
    const QString fileName = DecodeText(options.fileName);
    // A name with a folder of its own says where to start; a bare name starts in the folder
    // the program remembered.
    if (!options.folder.empty() && !fileName.contains(QLatin1Char('/')))
        dialog.setDirectory(QFile::decodeName(QByteArray::fromStdString(options.folder)));
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    // Cancelling, or accepting with no file selected, gives no name.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The name as the system spells it, byte for byte.
    return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

} // namespace

QtUserInterface::QtUserInterface(std::chrono::milliseconds progressDelay)
    : m_printer(TemplateMemoFont())
    , m_progressDelay(progressDelay)
{
}

MessageAnswer QtUserInterface::MessageBox(
    const Text& caption, const Text& text, MessageIcon icon, MessageButtons buttons)
{
    QWidget* owner = DialogOwner();
    QString shown = DecodeText(text);
    // Windows line ends become single newlines, so the box shows no stray carriage returns.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown = KeepQuotedTextTogether(shown);
    QMessageBox box(ToQt(icon), DecodeText(caption), shown, ToQt(buttons), owner);
    // Messages quote file names and values: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    // When no window of the program is active, as in the command-line run, the box is kept on top
    // so it is seen.
    if (owner == nullptr)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    return FromQt(box.exec());
}

std::optional<std::string> QtUserInterface::GetOpenFileName(const FileDialogOptions& options)
{
    TTopMostOpenDialog dialog(DialogOwner());
    return RunFileDialog(dialog, options);
}

std::optional<std::string> QtUserInterface::GetSaveFileName(const FileDialogOptions& options)
{
    TTopMostSaveDialog dialog(DialogOwner());
    return RunFileDialog(dialog, options);
}

std::optional<app::PageMetrics> QtUserInterface::PrinterSetup()
{
    // The setup dialog runs inside m_printer.Setup, which receives whether it was accepted.
    return m_printer.Setup([](QPrinter& printer) {
        TTopMostPrinterSetupDialog dialog(printer, DialogOwner());
        return dialog.exec() == QDialog::Accepted;
    });
}

void QtUserInterface::PrintPages(const Text& jobTitle, const std::vector<app::PrintedPage>& pages)
{
    m_printer.Print(DecodeText(jobTitle), pages);
}

void QtUserInterface::Beep()
{
    QApplication::beep();
}

void QtUserInterface::SetBusyCursor(bool busy)
{
    // Calls must pair: each true pushes a wait cursor, and each false pops one.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

bool QtUserInterface::ShowProgress(const Text& text, int percent)
{
    // Until the delay has passed, nothing is shown and the run is told to continue, so a short run
    // never opens the window.
    if (!m_progressDelay.Due())
        return true;
    // The window is opened on the first due call and then reused until EndProgress.
    if (!m_progress)
        OpenProgress(text);
    m_progress->setLabelText(DecodeText(text));
    m_progress->setValue(percent);
    // The run holds the event loop; the dialog paints and hears Cancel only here.
    QCoreApplication::processEvents();
    // Becomes false once Cancel is pressed and stays false until EndProgress destroys the window.
    return !m_progress->wasCanceled();
}

void QtUserInterface::OpenProgress(const Text& text)
{
    // Over the modal window a run starts from, such as the import window: owned by the main
    // window, the progress would leave that window open to clicks while the run holds the event
    // loop. In command-line mode the main window is not shown: the progress stands alone, centred.
    QWidget* owner = QApplication::activeModalWidget();
    // The remembered progress owner is used only while it is visible.
    if (owner == nullptr && m_progressOwner != nullptr && m_progressOwner->isVisible())
        owner = m_progressOwner;
    m_progress = std::make_unique<ProgressWindow>(owner, DecodeText(text));
}

void QtUserInterface::EndProgress()
{
    m_progress.reset();
    // Restarting the delay makes the next run wait again before its window appears.
    m_progressDelay.Restart();
}

app::SettingsStore* QtUserInterface::UserSettings()
{
    // Settings are opened on first use and kept for the interface's lifetime.
    if (!m_settings)
        m_settings = app::OpenUserSettings();
    return m_settings.get();
}

bool QtUserInterface::OpenInBrowser(const std::string& address)
{
    // Returns whether Qt could hand the address to the system.
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

} // namespace tbdm::desktop
