/*
 * Both runs go through Convert, which passes a WindowObserver to ConvertExtract and holds a
 * ProgressGuard for the whole run. The observer reflects the run on TForm1: the chosen form, the
 * ticked rows, the busy cursor and the progress. The interactive run converts into memory and
 * saves only after a Yes. The command-line run streams into a FileOutput and saves it without
 * asking. A RunCancelled ends either run quietly, while any other exception leaves the runner to
 * its caller.
 */
#include "mainwindow/ExtractRunner.h"

#include <filesystem>

#include <QFile>

#include "encoding/Windows1252.h"
#include "extract/ConversionRun.h"
#include "extract/ExtractMessages.h"
#include "extract/ExtractPaths.h"
#include "extract/SaveOutput.h"
#include "mainwindow/TForm1.h"
#include "shell/ProgramFileName.h"
#include "texts/ProgramTexts.h"

namespace tbdm::desktop {
namespace {

// Shows on the window what the run reached, and the hourglass while records are converted.
class WindowObserver final : public ConversionObserver {
public:
    WindowObserver(TForm1& form, UserInterface& ui)
        : m_form(form)
        , m_ui(ui)
    {
    }

    // The field list is loaded for the new form, and FieldsTicked then ticks its rows by position.
    void FormMadeCurrent(std::string_view formName) override
    {
        m_form.SetSelectorText(formName);
        m_form.LoadFieldList();
    }

    void FieldsTicked(std::string_view keyBits) override
    {
        // Each '1' at position i ticks row i; other characters leave rows as they are, so "0110"
        // ticks rows 1 and 2 and unticks nothing.
        for (std::size_t i = 0; i < keyBits.size(); ++i) {
            if (keyBits[i] == '1')
                m_form.SetRowTicked(static_cast<int>(i), true);
        }
    }

    void BusyChanged(bool busy) override
    {
        m_ui.SetBusyCursor(busy);
    }

    bool ContinueRun(const ConversionProgress& progress) override
    {
        // A total of zero shows 100 percent instead of dividing by zero; 250 of 1000 bytes gives
        // 25.
        const int percent = progress.bytesTotal == 0
            ? 100
            : static_cast<int>(100 * progress.bytesRead / progress.bytesTotal);
        // Whatever ShowProgress returns is the observer's answer to whether the run goes on.
        return m_ui.ShowProgress(m_form,
            QStringLiteral("Converting the data extract: %L1 records done").arg(progress.recordsDone),
            percent);
    }

private:
    TForm1& m_form;
    UserInterface& m_ui;
};

// Takes the progress display away on every way out of a run.
class ProgressGuard {
public:
    explicit ProgressGuard(UserInterface& ui)
        : m_ui(ui)
    {
    }
    ~ProgressGuard()
    {
        m_ui.EndProgress();
    }
    ProgressGuard(const ProgressGuard&) = delete;
    ProgressGuard& operator=(const ProgressGuard&) = delete;

private:
    UserInterface& m_ui;
};

ConversionResult Convert(const std::string& path, OutputSink& output, TForm1& form, UserInterface& ui)
{
    const SystemClock clock;
    WindowObserver observer(form, ui);
    // The guard is destroyed first on return or on an exception, so EndProgress runs while the
    // observer and clock still exist.
    const ProgressGuard progress(ui);
    return ConvertExtract(path, output, observer, {RegionalSettings{}, &clock});
}

void ShowInstructions(UserInterface& ui, const Text& instructions)
{
    ui.MessageBox(DecodeWindows1252(kImportInstructionsCaption), DecodeText(instructions), MessageIcon::None,
        MessageButtons::Ok);
}

} // namespace

ExtractRunner::ExtractRunner(TForm1& form, UserInterface& ui)
    : m_form(form)
    , m_ui(ui)
{
}

void ExtractRunner::VerifyInteractively()
{
    FileDialogOptions options;
    options.filter = QStringLiteral("Text files (*.txt)|*.txt|All files (*.*)|*.*");
    options.defaultExtension = QStringLiteral("TXT");
    const std::optional<QString> chosen = m_ui.GetOpenFileName(options);
    if (!chosen)
        return;
    // encodeName turns the chosen name into the local file-name bytes that the std::string path
    // needs.
    m_extractPath = QFile::encodeName(*chosen).toStdString();
    MemoryOutput output;
    ConversionResult result;
    try {
        result = Convert(m_extractPath, output, m_form, m_ui);
    } catch (const RunCancelled&) {
        return;
    }
    m_ui.Beep();
    const MessageAnswer answer = m_ui.MessageBox(DecodeWindows1252(kVerificationSummaryCaption),
        DecodeText(VerificationSummaryText(m_extractPath, result.formName, result.recordCount)),
        MessageIcon::Question, MessageButtons::YesNo);
    if (answer != MessageAnswer::Yes)
        return;
    // The registry is opened only after a Yes.
    const auto registry = MakeUserRegistry();
    ShowInstructions(m_ui, SaveOutput(m_extractPath, result.formName, output.Bytes(), *registry));
}

bool ExtractRunner::ConvertFromCommandLine(const std::string& extractArgument)
{
    // Cleared first, so an empty argument leaves ExtractPath empty.
    m_extractPath.clear();
    if (extractArgument.empty())
        return false;
    m_extractPath = MakeAbsolute(extractArgument);
    std::error_code ignored;
    // The error_code overload does not throw; an error counts as not a regular file.
    if (!std::filesystem::is_regular_file(m_extractPath, ignored)) {
        m_ui.MessageBox(DecodeWindows1252(kMainWindowCaption),
            DecodeText(MissingExtractText(m_extractPath, ProgramFileName())), MessageIcon::Warning,
            MessageButtons::Ok);
        return false;
    }
    // Streamed straight into the output's temporary file: nothing shows before it is complete.
    FileOutput output(OutputNameFor(m_extractPath));
    ConversionResult result;
    try {
        result = Convert(m_extractPath, output, m_form, m_ui);
    } catch (const RunCancelled&) {
        // A cancelled run returns false, so the window stays for interactive use.
        return false;
    }
    const auto registry = MakeUserRegistry();
    ShowInstructions(m_ui, SaveStreamedOutput(m_extractPath, result.formName, output, *registry));
    return true;
}

} // namespace tbdm::desktop
