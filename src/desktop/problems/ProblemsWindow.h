#pragma once

#include <array>

#include <QDialog>

#include "app/report/ProblemsTable.h"
#include "app/ui/UserInterface.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace tbdm::desktop {

class ProblemsModel;

// The problems window: the summary of a full check above a table of its problems, which
// sorts by any column, shows the severities ticked above it, copies the selected rows
// (Ctrl+C or "Copy Rows") and saves the whole report as CSV; below the table, the
// explanation of the current row's kind of problem. It only shows the application layer's
// ProblemsTable.
class ProblemsWindow : public QDialog {
public:
    ProblemsWindow(app::UserInterface& ui, ProblemReport report, QWidget* parent);

    QPlainTextEdit* const Summary;
    // By severity, from errors to notices.
    const std::array<QCheckBox*, kSeverityCount> Filters;
    QTableView* const Problems;
    QPlainTextEdit* const Explanation;
    QPushButton* const bCopy;
    QPushButton* const bSaveCsv;
    QPushButton* const bClose;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceControls();
    void DescribeWindow();
    void PlaceSummary();
    QLayout* PlaceFilters();
    void PlaceProblemsTable();
    QLayout* PlaceExplanation();
    void ShowExplanation();
    void CopySelectedRows();
    void SaveCsv();

    app::UserInterface& m_ui;
    app::ProblemsTable m_table;
    ProblemsModel* m_model;
    QLabel* m_showLabel;
};

} // namespace tbdm::desktop
