// The desktop program's "Verify an Extract" without a screen: the application layer driven
// by a user interface that picks the extract and answers Yes, so that the benchmark sees the
// time and memory of the flow a person waits for.
#include "app/mainwindow/MainWindow.h"

#include <cstdio>

namespace {

using namespace tbdm;
using namespace tbdm::app;

// A user interface that needs no person: every message box is answered Yes, and every open-file
// dialog returns the extract path given at construction, so the verify flow picks that file and
// confirms each question.
class AnsweringYes final : public UserInterface {
public:
    explicit AnsweringYes(std::string extract)
        : m_extract(std::move(extract))
    {
    }
    MessageAnswer MessageBox(const Text& caption, const Text& text, MessageIcon icon, MessageButtons) override
    {
        if (icon == MessageIcon::Error || icon == MessageIcon::Warning)
            std::fprintf(stderr, "%s: %s\n", caption.Bytes().c_str(), text.Bytes().c_str());
        // Errors and warnings both latch failed; once set it stays true for the rest of the run,
        // whatever later messages say.
        failed = failed || icon == MessageIcon::Error || icon == MessageIcon::Warning;
        return MessageAnswer::Yes;
    }
    std::optional<std::string> GetOpenFileName(const FileDialogOptions&) override
    {
        return m_extract;
    }
    // No save or printer dialog is answered, so any step that asks for one sees a cancel.
    std::optional<std::string> GetSaveFileName(const FileDialogOptions&) override
    {
        return std::nullopt;
    }
    std::optional<PageMetrics> PrinterSetup() override
    {
        return std::nullopt;
    }
    void PrintPages(const Text&, const std::vector<PrintedPage>&) override { }
    void Beep() override { }
    bool OpenInBrowser(const std::string&) override
    {
        return false;
    }
    void SetBusyCursor(bool) override { }
    // Returning true lets the flow carry on after each progress step.
    bool ShowProgress(const Text&, int) override
    {
        return true;
    }
    void EndProgress() override { }

    // Read by main after the flow to choose the exit code.
    bool failed = false;

private:
    std::string m_extract;
};

// Every display call is a no-op, so only the application layer's work is timed and measured.
class NoWindow final : public MainWindowView {
public:
    void ShowSelector(const SelectorState&) override { }
    void ShowFieldRows(const Text&, const std::vector<FieldRow>&) override { }
    void ShowRowTicked(int, bool) override { }
    void ShowCurrentRow(int) override { }
    void ShowHint(const Text&) override { }
    void EnableDisplay(bool) override { }
    void ShowTemplate(const std::vector<std::string>&) override { }
    void ShowProblems(const ProblemReport&) override { }
    // Returning no result means no import is ever chosen.
    std::optional<std::string> ShowImport(ImportSession&) override
    {
        return std::nullopt;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: desktop-flow EXTRACT\n");
        return 2;
    }
    AnsweringYes ui(argv[1]);
    NoWindow view;
    MainWindow window(ui, view, "tbdatamerge");
    window.bVerifyClick();
    // Exits 1 if any error or warning was shown during verification, 0 otherwise; bad usage exits
    // 2 above.
    return ui.failed ? 1 : 0;
}
