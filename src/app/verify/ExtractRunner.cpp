/*
 * Drives the desktop window's runs over an extract. Each entry point picks or takes a path and
 * runs the core conversion or check with a WindowObserver, which mirrors the run on the window and
 * shows progress. It then talks to the user through the UserInterface. A Cancel in the progress
 * display arrives as RunCancelled and ends the entry point quietly: nothing is saved, and a check
 * returns no report. Runs that save end by showing the import instructions the save step returns.
 */
#include "app/verify/ExtractRunner.h"

#include "app/report/ReportFormats.h"
#include "app/ui/FileChoice.h"
#include "app/verify/WindowObserver.h"
#include "core/extract/ConvertAndSave.h"
#include "core/extract/ExtractMessages.h"
#include "core/extract/ExtractPaths.h"
#include "core/extract/SaveOutput.h"
#include "core/messages/ProgramTexts.h"

#include <filesystem>

namespace tbdm::app {
namespace {

// The observer lives only for this call, so its destructor ends the progress display before the
// caller shows the summary box.
ConversionResult Convert(
    const std::string& path, OutputSink& output, ConversionWindow& window, UserInterface& ui)
{
    const SystemClock clock;
    WindowObserver observer(window, ui);
    return ConvertExtract(path, output, observer, {RegionalSettings{}, clock});
}

void ShowInstructions(UserInterface& ui, const Text& instructions)
{
    ui.MessageBox(kImportInstructionsCaption, instructions, MessageIcon::None, MessageButtons::Ok);
}

// Shared by the verify and check entries, so both offer the same file types.
FileDialogOptions ExtractOpenDialog()
{
    FileDialogOptions options;
    options.filter = "Text files (*.txt)|*.txt|All files (*.*)|*.*";
    options.defaultExtension = "TXT";
    return options;
}

} // namespace

ExtractRunner::ExtractRunner(ConversionWindow& window, UserInterface& ui)
    : m_window(window)
    , m_ui(ui)
{
}

void ExtractRunner::VerifyInteractively()
{
    if (const std::optional<std::string> path = ChooseFileToOpen(m_ui, ExtractOpenDialog()))
        VerifyExtract(*path);
}

void ExtractRunner::VerifyExtract(const std::string& path)
{
    // The output streams into its temporary file, so memory stays flat at any size; it
    // replaces the output only on Yes, and goes on No.
    auto output = std::make_unique<FileOutput>(OutputPlaceFor(path).path);
    // Declared outside the try so that the summary and the save after it can read the form name
    // and record count.
    ConversionResult result;
    try {
        result = Convert(path, *output, m_window, m_ui);
    } catch (const RunCancelled&) {
        // Returns before any box is shown, so a cancelled run saves nothing.
        return;
    }
    m_ui.Beep();
    const MessageAnswer answer = m_ui.MessageBox(kVerificationSummaryCaption,
        VerificationSummaryText(path, result.formName, result.recordCount), MessageIcon::Question,
        MessageButtons::YesNo);
    // Any answer but Yes, including a dismissed box, ends here without saving.
    if (answer != MessageAnswer::Yes)
        return;
    const auto registry = MakeUserRegistry();
    // Covers the possible second conversion and the save, and is released when the method returns.
    const BusyCursor busy(m_ui);
    if (output->Failed()) {
        // No temporary file could be made beside the output: convert again straight into
        // it, so that the user meets the same messages in the same order.
        output = std::make_unique<FileOutput>(OutputPlaceFor(path).path);
        // The window is not given to this pass, so the rows and ticks from the first pass stay as
        // they are. Its result is not kept, because the save uses the form name from the first
        // pass.
        ConversionObserver quiet;
        const SystemClock clock;
        ConvertExtract(path, *output, quiet, {RegionalSettings{}, clock});
    }
    // The instructions shown are the text that the save step returns.
    ShowInstructions(m_ui, SaveStreamedOutput(path, result.formName, *output, *registry));
}

std::optional<ProblemReport> ExtractRunner::CheckAllProblems()
{
    const std::optional<std::string> path = ChooseFileToOpen(m_ui, ExtractOpenDialog());
    if (!path)
        return std::nullopt;
    return CheckAllProblems(*path);
}

std::optional<ProblemReport> ExtractRunner::CheckAllProblems(const std::string& path)
{
    const SystemClock clock;
    try {
        // Checking makes the progress text say "Checking" instead of "Converting".
        WindowObserver observer(m_window, m_ui, RunWork::Checking);
        return CheckWholeExtract(path, observer, {RegionalSettings{}, clock}, kDefaultProblemLimit);
    } catch (const RunCancelled&) {
        return std::nullopt;
    }
}

bool ExtractRunner::ConvertFromCommandLine(const std::string& extractArgument)
{
    // An empty argument means no extract was named, so the program stays interactive.
    if (extractArgument.empty())
        return false;
    const std::string path = MakeAbsolute(extractArgument);
    if (!ExtractFileExists(path)) {
        // Warns, then returns false so that the program carries on interactively instead of
        // ending.
        m_ui.MessageBox(kMainWindowCaption, MissingExtractText(path, m_window.ProgramFileName()),
            MessageIcon::Warning, MessageButtons::Ok);
        return false;
    }
    const auto registry = MakeUserRegistry();
    const SystemClock clock;
    Text instructions;
    try {
        WindowObserver observer(m_window, m_ui);
        // Converts and saves in one step, with no summary question, because this run is
        // unattended.
        instructions = ConvertAndSave(path, observer, {RegionalSettings{}, clock}, *registry);
    } catch (const RunCancelled&) {
        // A cancelled run keeps the program open.
        return false;
    }
    ShowInstructions(m_ui, instructions);
    return true;
}

} // namespace tbdm::app
