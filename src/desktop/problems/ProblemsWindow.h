#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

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
// ProblemsTable. An extract dropped on it takes the place of the one shown.
class ProblemsWindow : public QDialog {
public:
    // The report of a dropped extract, or nothing when its check was cancelled or failed.
    using ProblemsSource = std::function<std::optional<ProblemReport>(const std::string& path)>;

    // problemsOf: how a dropped extract is checked; none: the window takes no drops.
    ProblemsWindow(
        app::UserInterface& ui, ProblemReport report, QWidget* parent, ProblemsSource problemsOf = {});

    QPlainTextEdit* const Summary;
    // By severity, from errors to notices.
    const std::array<QCheckBox*, kSeverityCount> Filters;
    QTableView* const Problems;
    QPlainTextEdit* const Explanation;
    QPushButton* const bCopy;
    QPushButton* const bSaveCsv;
    QPushButton* const bClose;
    // In the table's place when the extract has no problem.
    QLabel* const NoProblems;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void PlaceControls();
    void DescribeWindow();
    void PlaceSummary();
    QLayout* PlaceFilters();
    void PlaceProblemsTable();
    QLayout* PlaceExplanation();
    void ShowReport();
    void ShowExplanation();
    void CopySelectedRows();
    void SaveCsv();

    app::UserInterface& m_ui;
    app::ProblemsTable m_table;
    ProblemsModel* m_model;
    QLabel* m_showLabel;
    ProblemsSource m_problemsOf;
};

} // namespace tbdm::desktop
