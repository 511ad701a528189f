#pragma once

#include <QDialog>

#include "app/report/ProblemsTable.h"
#include "app/ui/UserInterface.h"

class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace tbdm::desktop {

class ProblemsModel;

// The problems window: the summary of a full check above a table of its problems, which
// sorts by any column, copies the selected rows (Ctrl+C or "Copy Rows") and saves the whole
// report as CSV. It only shows the application layer's ProblemsTable.
class ProblemsWindow : public QDialog {
public:
    ProblemsWindow(app::UserInterface& ui, ProblemReport report, QWidget* parent);

    QPlainTextEdit* const Summary;
    QTableView* const Problems;
    QPushButton* const bCopy;
    QPushButton* const bSaveCsv;
    QPushButton* const bClose;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceControls();
    void PlaceSummary();
    void PlaceProblemsTable();
    void CopySelectedRows();
    void SaveCsv();

    app::UserInterface& m_ui;
    app::ProblemsTable m_table;
    ProblemsModel* m_model;
};

} // namespace tbdm::desktop
