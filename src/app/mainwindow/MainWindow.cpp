/*
 * Connects the front end's events to the selector, the ticked field rows, the hint and the Display
 * button, and hands verifying, problem listing, command-line conversion and spreadsheet import to
 * the ExtractRunner or an ImportSession. m_rows mirrors the view's list, and m_displayEnabled
 * caches the button's state so the view is called only when it changes. FormShow stores the
 * command line's request and handles a conversion itself; FormShown, which comes later, consumes a
 * verify or problem-listing request. Every event's work runs through RunHandler with m_ui.
 */
#include "app/mainwindow/MainWindow.h"

#include "app/import/ImportTexts.h"
#include "app/mainwindow/MainWindowTexts.h"
#include "app/ui/ErrorBox.h"
#include "app/ui/FileChoice.h"
#include "core/extract/ExtractPaths.h"
#include "core/messages/ProgramTexts.h"
#include "core/messages/UserError.h"
#include "core/schema/FieldSchema.h"
#include "core/schema/FormCatalogue.h"
#include "core/schema/TypeCodes.h"
#include "core/template/TemplateText.h"

namespace tbdm::app {
namespace {

bool ValidRow(int row, std::size_t count)
{
    // This rejects negative rows before the cast, since -1 cast to size_t would pass the upper
    // bound.
    return row >= 0 && static_cast<std::size_t>(row) < count;
}

} // namespace

MainWindow::MainWindow(
    UserInterface& ui, MainWindowView& view, std::string programFileName, MappingMemory* memory)
    : m_ui(ui)
    , m_view(view)
    , m_programFileName(std::move(programFileName))
    , m_memory(memory)
    , m_runner(*this, ui)
{
}

void MainWindow::coFormChange(std::string_view text, SelectorEdit edit)
{
    RunHandler(m_ui, [&] {
        // Every keystroke can change the matched form, so the field list is rebuilt on each edit.
        ShowSelector(SelectorAfterEdit(text, edit));
        LoadFieldList();
    });
}

void MainWindow::coFormChange(int position)
{
    RunHandler(m_ui, [&] {
        ShowSelector(SelectorPicked(position));
        LoadFieldList();
    });
}

void MainWindow::lvDestinationCheckStateChange(int row, bool ticked)
{
    RunHandler(m_ui, [&] {
        // A tick that is out of range or already stored changes nothing, so the hint and the
        // Display button stay as they are.
        if (!ValidRow(row, m_rows.size()) || m_rows[static_cast<std::size_t>(row)].ticked == ticked)
            return;
        m_rows[static_cast<std::size_t>(row)].ticked = ticked;
        TickChanged(row);
    });
}

void MainWindow::lvDestinationSelectItem(int row)
{
    RunHandler(m_ui, [&] { ShowTypeHint(row); });
}

void MainWindow::bDisplayClick()
{
    RunHandler(m_ui, [this] {
        // Typed text that names no form would make a template no extract could pass with.
        if (m_selector.position < 0)
            throw UserError("FORM " + m_selector.text + " not found.");
        std::vector<TemplateField> fields;
        fields.reserve(m_rows.size());
        for (const FieldRow& row : m_rows)
            fields.push_back({row.label, row.ticked});
        // The template gets the selector's text as the form, each row's label with its tick, and
        // the program file name.
        m_view.ShowTemplate(BuildTemplateLines(m_selector.text, fields, m_programFileName));
    });
}

void MainWindow::bVerifyClick()
{
    RunHandler(m_ui, [this] { m_runner.VerifyInteractively(); });
}

void MainWindow::bProblemsClick()
{
    RunHandler(m_ui, [this] {
        // There is no report when the check was cancelled, so no problems window opens.
        if (const std::optional<ProblemReport> report = m_runner.CheckAllProblems())
            m_view.ShowProblems(*report);
    });
}

void MainWindow::bImportClick()
{
    RunHandler(m_ui, [this] {
        if (!FormChosenForImport())
            return;
        FileDialogOptions options;
        options.title = Text(kImportOpenTitle);
        options.filter = kSpreadsheetFilter;
        if (const std::optional<std::string> path = ChooseFileToOpen(m_ui, options))
            ImportSpreadsheet(*path);
    });
}

bool MainWindow::FormShow(const std::vector<std::string>& arguments)
{
    m_request = ReadDesktopRequest(arguments);
    if (m_request.start != DesktopStart::Convert)
        return false;
    // Every way out but the saved output is a failure for the program that called this one.
    m_exitCode = 1;
    bool programEnds = false;
    // The exit code drops to 0 only when the conversion says the program ends; anything else, a
    // thrown error included, leaves it at 1.
    RunHandler(m_ui, [&] { programEnds = m_runner.ConvertFromCommandLine(m_request.extract); });
    if (programEnds)
        m_exitCode = 0;
    return programEnds;
}

void MainWindow::FormShown()
{
    // The stored request is emptied here, so a second call does nothing; a Convert request matches
    // neither branch and was handled in FormShow.
    const DesktopRequest request = std::exchange(m_request, {});
    if (request.start == DesktopStart::Verify)
        RunHandler(m_ui, [&] { m_runner.VerifyExtract(MakeAbsolute(request.extract)); });
    else if (request.start == DesktopStart::ListProblems)
        RunHandler(m_ui, [&] {
            if (const std::optional<ProblemReport> report
                = m_runner.CheckAllProblems(MakeAbsolute(request.extract)))
                m_view.ShowProblems(*report);
        });
}

void MainWindow::FilesDropped(const std::vector<std::string>& paths)
{
    if (paths.empty())
        return;
    RunHandler(m_ui, [&] {
        // The file name alone decides between import and verify, and only the first dropped path
        // is used.
        if (!IsSpreadsheetName(paths.front()))
            m_runner.VerifyExtract(paths.front());
        else if (FormChosenForImport())
            ImportSpreadsheet(paths.front());
    });
}

std::optional<ProblemReport> MainWindow::ProblemsOf(const std::string& path)
{
    std::optional<ProblemReport> report;
    // The report stays empty when the check is cancelled or throws inside the handler.
    RunHandler(m_ui, [&] { report = m_runner.CheckAllProblems(path); });
    return report;
}

int MainWindow::CountTickedFields() const
{
    int ticked = 0;
    for (const FieldRow& row : m_rows)
        ticked += row.ticked ? 1 : 0;
    return ticked;
}

void MainWindow::SetSelectorText(std::string_view text)
{
    ShowSelector(SelectorSetTo(text));
}

void MainWindow::LoadFieldList()
{
    // This also runs when position is -1, so a field list is loaded even with no form selected.
    const std::vector<Field> fields = LoadFields(SelectorPositionToFormNumber(m_selector.position));
    m_rows.clear();
    m_rows.reserve(fields.size());
    for (const Field& field : fields)
        m_rows.push_back({field.label, field.typeCode, false});
    m_view.ShowFieldRows(kHeaderAfterLoad, m_rows);
    // A new row's empty tick box counts as a tick change.
    if (!m_rows.empty())
        ClearHint();
    // All rows are now unticked, so Display turns off if it was on.
    UpdateDisplayButton();
}

void MainWindow::TickRow(int row)
{
    // If the row is already ticked, neither the view nor the hint is touched.
    if (!ValidRow(row, m_rows.size()) || m_rows[static_cast<std::size_t>(row)].ticked)
        return;
    m_rows[static_cast<std::size_t>(row)].ticked = true;
    m_view.ShowRowTicked(row, true);
    TickChanged(row);
}

void MainWindow::ShowSelector(const SelectorState& selector)
{
    m_selector = selector;
    m_view.ShowSelector(m_selector);
}

// A tick shows the field's hint and makes its row the current one; an untick clears the hint.
void MainWindow::TickChanged(int row)
{
    if (m_rows[static_cast<std::size_t>(row)].ticked) {
        ShowTypeHint(row);
        m_view.ShowCurrentRow(row);
    } else {
        ClearHint();
    }
    UpdateDisplayButton();
}

void MainWindow::ShowTypeHint(int row)
{
    if (!ValidRow(row, m_rows.size()))
        return;
    const auto hint = TypeCodeHint(m_rows[static_cast<std::size_t>(row)].typeCode);
    m_hint = hint ? Text(*hint) : Text();
    m_view.ShowHint(m_hint);
}

void MainWindow::ClearHint()
{
    m_hint = Text();
    m_view.ShowHint(m_hint);
}

// A spreadsheet's columns are mapped to the fields of one form, which the person picks first.
bool MainWindow::FormChosenForImport()
{
    if (m_selector.position >= 0)
        return true;
    m_ui.MessageBox(
        kMainWindowCaption, Text(kImportNeedsFormText), MessageIcon::Information, MessageButtons::Ok);
    return false;
}

void MainWindow::ImportSpreadsheet(const std::string& path)
{
    // The session takes the selected form's number. The view returns a path only after "Save and
    // Convert", and that extract is then verified.
    ImportSession session(m_ui, SelectorPositionToFormNumber(m_selector.position), path, m_memory);
    if (const std::optional<std::string> extract = m_view.ShowImport(session))
        m_runner.VerifyExtract(*extract);
}

void MainWindow::UpdateDisplayButton()
{
    const bool enabled = CountTickedFields() > 0;
    // Because m_displayEnabled starts false, a first load with no ticks makes no view call.
    if (enabled == m_displayEnabled)
        return;
    m_displayEnabled = enabled;
    m_view.EnableDisplay(enabled);
}

} // namespace tbdm::app
