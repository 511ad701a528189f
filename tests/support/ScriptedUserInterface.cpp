/*
 * Each call appends what was shown to a public record and takes its answer from the front of a
 * queue or a field the test set. An empty queue answers OK for a message box and cancel for a file
 * dialog. The printer set-up records the busy state, then defers to the overridable ChoosePage.
 */
#include "support/ScriptedUserInterface.h"

namespace tbdm::app::test {

MessageAnswer ScriptedUserInterface::MessageBox(
    const Text& caption, const Text& text, MessageIcon icon, MessageButtons buttons)
{
    messages.push_back({caption.Bytes(), text.Bytes(), text, icon, buttons});
    if (messageAnswers.empty())
        return MessageAnswer::Ok;
    const MessageAnswer answer = messageAnswers.front();
    messageAnswers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedUserInterface::GetOpenFileName(const FileDialogOptions& options)
{
    openDialogs.push_back(options);
    return NextFile();
}

std::optional<std::string> ScriptedUserInterface::GetSaveFileName(const FileDialogOptions& options)
{
    saveDialogs.push_back(options);
    return NextFile();
}

std::optional<PageMetrics> ScriptedUserInterface::PrinterSetup()
{
    // Records whether a SetBusyCursor(true) was still unmatched when the dialog opened.
    busyDuringPrinterSetup.push_back(busyDepth > 0);
    return ChoosePage();
}

std::optional<PageMetrics> ScriptedUserInterface::ChoosePage()
{
    return pageToPrint;
}

void ScriptedUserInterface::PrintPages(const Text& jobTitle, const std::vector<PrintedPage>& pages)
{
    printJobs.push_back({jobTitle.Bytes(), pages});
}

void ScriptedUserInterface::Beep()
{
    ++beeps;
}

void ScriptedUserInterface::SetBusyCursor(bool busy)
{
    // Counts nesting: two busy calls need two non-busy calls before busyDepth is back to 0.
    busyDepth += busy ? 1 : -1;
    cursorChanges.push_back(busy);
}

std::optional<std::string> ScriptedUserInterface::NextFile()
{
    if (fileAnswers.empty())
        return std::nullopt;
    std::optional<std::string> answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

bool ScriptedUserInterface::ShowProgress(const Text& text, int /*percent*/)
{
    progressTexts.push_back(text.Bytes());
    // Report numbers count from 1, so with cancelAtProgress 3 the third report returns false; the
    // default -1 never matches.
    return static_cast<int>(progressTexts.size()) != cancelAtProgress;
}

void ScriptedUserInterface::EndProgress()
{
    ++progressEnds;
}

bool ScriptedUserInterface::OpenInBrowser(const std::string& address)
{
    browserAddresses.push_back(address);
    return browserStarts;
}

} // namespace tbdm::app::test
