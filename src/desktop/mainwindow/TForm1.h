#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QWidget>

#include "app/mainwindow/MainWindow.h"
#include "app/settings/SettingsStore.h"
#include "app/settings/StoredMappings.h"

class QComboBox;
class QItemSelection;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tbdm::desktop {

class TfmTemplate;
using app::FieldRow;

// The main window: the form selector, the field list of the selected form and the hint of
// the selected field. It shows the application layer's state and forwards events to it.
class TForm1 : public QWidget, private app::MainWindowView {
public:
    // arguments: the program's command line, the program itself first; an extract named
    // there is converted unattended when the window is first shown.
    explicit TForm1(
        app::UserInterface& ui, std::vector<std::string> arguments = {}, QWidget* parent = nullptr);

    // The first showing runs the command-line conversion first; when that saves its output
    // the window is never shown and the program is to end.
    void setVisible(bool visible) override;

    // What the program returns when it ends (MainWindow::ExitCode).
    int ExitCode() const
    {
        return m_state.ExitCode();
    }

    // The viewer that "Display Template" shows; created after this window.
    void SetTemplateViewer(TfmTemplate* viewer);

    // The window's state as the application layer holds it.
    std::string SelectorText() const;
    int SelectorPosition() const;
    const std::vector<FieldRow>& Rows() const;
    int CountTickedFields() const;
    // What a run does: sets the selector's text without reloading, then reloads the list.
    void SetSelectorText(std::string_view text);
    void LoadFieldList();
    // Ticks or unticks a row's box, as a person's click does.
    void SetRowTicked(int row, bool ticked);

    // The design's controls; the window owns them.
    QComboBox* const coForm;
    QPushButton* const bDisplay;
    QPushButton* const bVerify;
    QTreeWidget* const lvDestination;
    QLabel* const TypeStatus;
    // "List All Problems...": after the design's controls, in their order too.
    QPushButton* const bProblems;
    // "Import Spreadsheet...": after "List All Problems...", above it in the room left.
    QPushButton* const bImport;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void PlaceControls();
    void PlaceFieldList();
    void PlaceImportButton();
    void ConnectHandlers();
    void FormCreate();
    void ReportSelectionChange(const QItemSelection& rows);

    void ShowSelector(const app::SelectorState& selector) override;
    void ShowFieldRows(const Text& header, const std::vector<FieldRow>& rows) override;
    void ShowRowTicked(int row, bool ticked) override;
    void ShowCurrentRow(int row) override;
    void ShowHint(const Text& hint) override;
    void EnableDisplay(bool enabled) override;
    void ShowTemplate(const std::vector<std::string>& lines) override;
    void ShowProblems(const ProblemReport& report) override;
    std::optional<std::string> ShowImport(app::ImportSession& session) override;

    app::UserInterface& m_ui;
    // The mappings of spreadsheet imports, kept for the user from one run to the next.
    std::unique_ptr<app::SettingsStore> m_settings;
    app::StoredMappings m_mappings;
    app::MainWindow m_state;
    std::vector<std::string> m_arguments;
    TfmTemplate* m_viewer = nullptr;
    bool m_formShowDone = false;
    bool m_shownOnce = false;
    // Backspace and Delete shorten the text; completing it again would undo them.
    bool m_lastKeyDeletes = false;
    // Above zero while a change of the application layer is being shown.
    int m_showing = 0;
};

} // namespace tbdm::desktop
