#include "ScriptedUserInterface.h"

namespace tbdm::desktop::test {

MessageAnswer ScriptedUserInterface::MessageBox(
    const QString& caption, const QString& text, MessageIcon icon, MessageButtons buttons)
{
    messages.push_back({caption, text, icon, buttons});
    // An unscripted message box answers Ok, so a test need queue only the answers it checks.
    if (messageAnswers.empty())
        return MessageAnswer::Ok;
    const MessageAnswer answer = messageAnswers.front();
    messageAnswers.pop_front();
    return answer;
}

std::optional<QString> ScriptedUserInterface::GetOpenFileName(const FileDialogOptions& options)
{
    openDialogs.push_back(options);
    return NextFile();
}

std::optional<QString> ScriptedUserInterface::GetSaveFileName(const FileDialogOptions& options)
{
    saveDialogs.push_back(options);
    return NextFile();
}

bool ScriptedUserInterface::PrinterSetup(QPrinter& printer)
{
    // Records whether the busy cursor was on as the dialog opened; with no script the dialog
    // counts as cancelled.
    busyDuringPrinterSetup.push_back(busyDepth > 0);
    return printerSetup ? printerSetup(printer) : false;
}

void ScriptedUserInterface::Beep()
{
    ++beeps;
}

void ScriptedUserInterface::SetBusyCursor(bool busy)
{
    // busyDepth goes up and down with each call, so zero afterwards means every busy call was
    // matched.
    busyDepth += busy ? 1 : -1;
    cursorChanges.push_back(busy);
}

std::optional<QString> ScriptedUserInterface::NextFile()
{
    if (fileAnswers.empty())
        return std::nullopt;
    // A queued nullopt stands for a cancelled dialog; the entry is consumed either way.
    const bool chosen = fileAnswers.front().has_value();
    const QString path = fileAnswers.front().value_or(QString());
    fileAnswers.pop_front();
    if (!chosen)
        return std::nullopt;
    return path;
}

bool ScriptedUserInterface::ShowProgress(QWidget& /*owner*/, const QString& text, int /*percent*/)
{
    progressTexts.push_back(text);
    // Returns false, meaning cancel, only on the call whose 1-based count equals cancelAtProgress:
    // with 2, the second call cancels.
    return static_cast<int>(progressTexts.size()) != cancelAtProgress;
}

void ScriptedUserInterface::EndProgress()
{
    ++progressEnds;
}

} // namespace tbdm::desktop::test
