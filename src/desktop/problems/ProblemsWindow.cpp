#include "desktop/problems/ProblemsWindow.h"

#include <algorithm>
#include <vector>

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextDocument>
#include <QVBoxLayout>

#include "app/report/ProblemsWindowTexts.h"
#include "app/report/SaveReportAsCsv.h"
#include "app/ui/ErrorBox.h"
#include "desktop/problems/ProblemsModel.h"
#include "desktop/ui/AccessibleText.h"

namespace tbdm::desktop {

ProblemsWindow::ProblemsWindow(app::UserInterface& ui, ProblemReport report, QWidget* parent)
    : QDialog(parent)
    , Summary(new QPlainTextEdit(this))
    , Problems(new QTableView(this))
    , bCopy(new QPushButton(QString::fromUtf8(app::kCopyRowsButtonText), this))
    , bSaveCsv(new QPushButton(QString::fromUtf8(app::kSaveCsvButtonText), this))
    , bClose(new QPushButton(QString::fromUtf8(app::kCloseButtonText), this))
    , m_ui(ui)
    , m_table(std::move(report))
    , m_model(new ProblemsModel(m_table, this))
{
    setWindowTitle(QString::fromUtf8(app::kProblemsWindowCaption));
    PlaceControls();
    connect(bCopy, &QPushButton::clicked, this,
        [this] { app::RunHandler(m_ui, [this] { CopySelectedRows(); }); });
    connect(bSaveCsv, &QPushButton::clicked, this, [this] { app::RunHandler(m_ui, [this] { SaveCsv(); }); });
    connect(bClose, &QPushButton::clicked, this, &QDialog::accept);
}

void ProblemsWindow::PlaceControls()
{
    resize(820, 600);
    PlaceSummary();
    PlaceProblemsTable();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bCopy);
    buttons->addWidget(bSaveCsv);
    buttons->addStretch();
    buttons->addWidget(bClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Summary);
    layout->addWidget(Problems, 1);
    layout->addLayout(buttons);

    DescribeControls({
        {Summary, "Summary", "The extract checked and how many problems it has, by kind and by field"},
        {Problems, "Problems",
            "Every bad value with its record, field and line; Ctrl+C copies the chosen rows"},
        {bCopy, "Copy Rows", "Copies the chosen rows"},
        {bSaveCsv, "Save as CSV", "Saves the whole report as a CSV file"},
        {bClose, "Close", "Closes the list of problems"},
    });
    // Enter closes the window as Escape does, wherever the focus is but on another button.
    bClose->setDefault(true);

    setTabOrder(Problems, bCopy);
    setTabOrder(bCopy, bSaveCsv);
    setTabOrder(bSaveCsv, bClose);
    setTabOrder(bClose, Summary);
    Problems->setFocus();
}

void ProblemsWindow::PlaceSummary()
{
    Summary->setReadOnly(true);
    Summary->setPlainText(QString::fromStdString(m_table.SummaryText()));
    // Tall enough for the whole summary of a usual report; a longer one scrolls.
    constexpr int kMostSummaryLinesShown = 18;
    const int lines = std::min(Summary->document()->blockCount(), kMostSummaryLinesShown);
    Summary->setFixedHeight(lines * Summary->fontMetrics().lineSpacing() + 16);
}

void ProblemsWindow::PlaceProblemsTable()
{
    Problems->setModel(m_model);
    Problems->setSelectionBehavior(QAbstractItemView::SelectRows);
    Problems->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Problems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Problems->setWordWrap(false);
    // Tab leaves the table for the buttons; the arrow keys move within it.
    Problems->setTabKeyNavigation(false);
    Problems->verticalHeader()->hide();
    Problems->horizontalHeader()->setStretchLastSection(true);
    // Shown in file order until the user picks a column: no column is sorted when sorting
    // is switched on.
    Problems->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    Problems->setSortingEnabled(true);
    Problems->resizeColumnsToContents();
    Problems->installEventFilter(this);
}

bool ProblemsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Problems && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        app::RunHandler(m_ui, [this] { CopySelectedRows(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ProblemsWindow::CopySelectedRows()
{
    std::vector<std::size_t> rows;
    for (const QModelIndex& index : Problems->selectionModel()->selectedRows())
        rows.push_back(static_cast<std::size_t>(index.row()));
    if (rows.empty())
        return;
    std::sort(rows.begin(), rows.end());
    QGuiApplication::clipboard()->setText(QString::fromStdString(m_table.RowsAsText(rows)));
}

void ProblemsWindow::SaveCsv()
{
    app::SaveReportAsCsv(m_ui, m_table);
}

} // namespace tbdm::desktop
