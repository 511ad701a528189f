#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <QWidget>

#include "mainwindow/ExtractRunner.h"
#include "platform/UserInterface.h"

class QComboBox;
class QItemSelection;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tbdm::desktop {

class TfmTemplate;

// One row of the field list; row i is schema index i. Texts are the core's 8-bit texts.
struct FieldRow {
    std::string label;
    std::string typeCode;
    bool ticked = false;
};

// The main window: the form selector, the field list of the selected form and the hint of
// the selected field. It shows state and forwards events; every decision is the core's.
class TForm1 : public QWidget {
public:
    // arguments: the program's command line, the program itself first; an extract named
    // there is converted unattended when the window is first shown.
    explicit TForm1(UserInterface& ui, std::vector<std::string> arguments = {}, QWidget* parent = nullptr);

    // The first showing runs the command-line conversion first; when that saves its output
    // the window is never shown and the program is to end.
    void setVisible(bool visible) override;

    // The viewer that "Display Template" shows; created after this window.
    void SetTemplateViewer(TfmTemplate* viewer);

    // The selector's text as the template and a run read it.
    std::string SelectorText() const;
    // The selected entry, -1 when none.
    int SelectorPosition() const;
    // Sets the text as a run does: the selection follows the text, no change is raised
    // and the field list stays until LoadFieldList.
    void SetSelectorText(std::string_view text);

    // Replaces the rows by the fields of the selected form (the "1094" fields when none is).
    void LoadFieldList();
    std::vector<FieldRow> Rows() const;
    // Ticks or unticks a row; the tick change runs as for a user's tick.
    void SetRowTicked(int row, bool ticked);
    int CountTickedFields() const;
    void ShowTypeHint(int row);

    // The design's controls; the window owns them.
    QComboBox* const coForm;
    QPushButton* const bDisplay;
    QPushButton* const bVerify;
    QTreeWidget* const lvDestination;
    QLabel* const TypeStatus;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceControls();
    void ConnectHandlers();
    void FormCreate();
    bool FormShow();
    void CentreOnPrimaryScreen();
    void SelectorTextEdited(const QString& text);
    void SelectEntryKeepingText(int position, const QString& text);
    void coFormChange();
    void lvDestinationCheckStateChange(QTreeWidgetItem* row);
    void lvDestinationSelectItem(QTreeWidgetItem* row, bool selected);
    void ReportSelectionChange(const QItemSelection& rows, bool selected);
    void ShowTypeHint(const QTreeWidgetItem& row);
    void bDisplayClick();
    void bVerifyClick();

    UserInterface& m_ui;
    std::vector<std::string> m_arguments;
    ExtractRunner m_runner;
    TfmTemplate* m_viewer = nullptr;
    bool m_formShowDone = false;
    bool m_shownOnce = false;
    // Backspace and Delete shorten the text; completing it again would undo them.
    bool m_lastKeyDeletes = false;
};

} // namespace tbdm::desktop
