#pragma once

#include "app/DesktopOptions.h"
#include "app/import/MappingMemory.h"
#include "app/mainwindow/MainWindowView.h"
#include "app/ui/UserInterface.h"
#include "app/verify/ExtractRunner.h"

#include <string>
#include <string_view>
#include <vector>

namespace tbdm::app {

// The main window's state and decisions: the form selector, the field list of the selected
// form with its ticks, the hint of the selected field, the Display button, and the two ways
// an extract is converted. A front end forwards the person's actions and shows the view
// calls; each action ends in the error box when it fails.
class MainWindow final : public ConversionWindow {
public:
    // programFileName: how the template tells other programs to call this one. memory keeps
    // the mappings of spreadsheet imports; null: none is remembered.
    MainWindow(UserInterface& ui, MainWindowView& view, std::string programFileName,
        MappingMemory* memory = nullptr);

    // The person's actions.
    void coFormChange(std::string_view text, SelectorEdit edit);
    void coFormChange(int position);
    void lvDestinationCheckStateChange(int row, bool ticked);
    void lvDestinationSelectItem(int row);
    void bDisplayClick();
    void bVerifyClick();
    // "List All Problems...": pick an extract, check all of it, show what is wrong.
    void bProblemsClick();
    // "Import Spreadsheet...": pick a spreadsheet of the selected form's data, map and check it
    // in the import window, then save its extract or save and convert it.
    void bImportClick();
    // Runs once, before the window is first shown: converts an extract named on the command
    // line (arguments: the program itself first). True when the output was saved and the
    // program is to end without showing the window. A --verify or --list-problems waits for
    // FormShown.
    bool FormShow(const std::vector<std::string>& arguments);
    // Runs once, when the window has been shown: the flow --verify or --list-problems asked for.
    void FormShown();
    // What the program returns when it ends: 0, or 1 once an unattended conversion of the
    // command line did not end with its output saved and its folder recorded (an error box,
    // Cancel or No), so that a calling program can tell.
    int ExitCode() const
    {
        return m_exitCode;
    }

    // Files dropped on the window: a spreadsheet starts its import, anything else "Verify an
    // Extract" with it. Only the first file counts, as the Open dialog takes one.
    void FilesDropped(const std::vector<std::string>& paths);
    // Every problem of an extract dropped on a problems window, with the progress and Cancel of
    // "List All Problems..."; nothing when cancelled.
    std::optional<ProblemReport> ProblemsOf(const std::string& path);

    const SelectorState& Selector() const
    {
        return m_selector;
    }
    const std::vector<FieldRow>& Rows() const
    {
        return m_rows;
    }
    const Text& Hint() const
    {
        return m_hint;
    }
    int CountTickedFields() const;
    const std::string& ProgramFileName() const override
    {
        return m_programFileName;
    }

    // What a run does to the window.
    void SetSelectorText(std::string_view text) override;
    // Replaces the rows by the fields of the selected form (the "1094" fields when none is).
    void LoadFieldList() override;
    void TickRow(int row) override;

private:
    void ShowSelector(const SelectorState& selector);
    void TickChanged(int row);
    void ShowTypeHint(int row);
    void ClearHint();
    void UpdateDisplayButton();
    bool FormChosenForImport();
    void ImportSpreadsheet(const std::string& path);

    UserInterface& m_ui;
    MainWindowView& m_view;
    std::string m_programFileName;
    MappingMemory* m_memory;
    ExtractRunner m_runner;
    SelectorState m_selector;
    std::vector<FieldRow> m_rows;
    Text m_hint;
    bool m_displayEnabled = false;
    DesktopRequest m_request;
    int m_exitCode = 0;
};

} // namespace tbdm::app
