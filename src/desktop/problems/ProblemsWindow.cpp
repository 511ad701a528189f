#include "desktop/problems/ProblemsWindow.h"

#include <algorithm>
#include <vector>

#include <QCheckBox>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableView>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include "app/report/ProblemsWindowTexts.h"
#include "app/report/SaveReportAsCsv.h"
#include "app/ui/ErrorBox.h"
#include "desktop/problems/ProblemsModel.h"
#include "desktop/ui/AccessibleText.h"
#include "desktop/ui/DroppedFiles.h"
#include "desktop/ui/HelpKey.h"

namespace tbdm::desktop {

namespace {

QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr std::array<Severity, kSeverityCount> kSeverities
    = {Severity::Error, Severity::Warning, Severity::Notice};

} // namespace

ProblemsWindow::ProblemsWindow(
    app::UserInterface& ui, ProblemReport report, QWidget* parent, ProblemsSource problemsOf)
    : QDialog(parent)
    , Summary(new QPlainTextEdit(this))
    , Filters{new QCheckBox(this), new QCheckBox(this), new QCheckBox(this)}
    , Problems(new QTableView(this))
    , Explanation(new QPlainTextEdit(this))
    , bCopy(new QPushButton(Utf8(app::kCopyRowsButtonText), this))
    , bSaveCsv(new QPushButton(Utf8(app::kSaveCsvButtonText), this))
    , bClose(new QPushButton(Utf8(app::kCloseButtonText), this))
    , NoProblems(new QLabel(Utf8(app::kNoProblemsText)))
    , m_ui(ui)
    , m_table(std::move(report))
    , m_model(new ProblemsModel(m_table, *style(), this))
    , m_showLabel(new QLabel(Utf8(app::kShowFiltersLabel), this))
    , m_problemsOf(std::move(problemsOf))
{
    setWindowTitle(Utf8(app::kProblemsWindowCaption));
    PlaceControls();
    DescribeWindow();
    ShowReport();
    InstallHelpKey(*this, ui, app::HelpTopic::Problems);
    setAcceptDrops(static_cast<bool>(m_problemsOf));
    connect(bCopy, &QPushButton::clicked, this,
        [this] { app::RunHandler(m_ui, [this] { CopySelectedRows(); }); });
    connect(bSaveCsv, &QPushButton::clicked, this, [this] { app::RunHandler(m_ui, [this] { SaveCsv(); }); });
    connect(bClose, &QPushButton::clicked, this, &QDialog::accept);
}

void ProblemsWindow::PlaceControls()
{
    PlaceSummary();
    PlaceProblemsTable();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bCopy);
    buttons->addWidget(bSaveCsv);
    buttons->addStretch();
    buttons->addWidget(bClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Summary);
    layout->addLayout(PlaceFilters());
    layout->addWidget(Problems, 1);
    layout->addLayout(PlaceExplanation());
    layout->addLayout(buttons);
    // The layout keeps the window from shrinking past a few rows of the table and the whole
    // explanation; it opens wide enough for the messages, but never past the work area, where
    // its buttons could not be reached.
    const QSize workArea = screen()->availableGeometry().size() * 9 / 10;
    resize(std::min(std::max(900, minimumSizeHint().width()), workArea.width()),
        std::min(std::max(680, minimumSizeHint().height()), workArea.height()));

    // Enter closes the window as Escape does, wherever the focus is but on another button.
    bClose->setDefault(true);

    // The order the controls are seen in, from the table the window opens in.
    QWidget* const order[]
        = {Problems, Explanation, bCopy, bSaveCsv, bClose, Summary, Filters[0], Filters[1], Filters[2]};
    for (std::size_t next = 1; next < std::size(order); ++next)
        setTabOrder(order[next - 1], order[next]);
    Problems->setFocus();
}

void ProblemsWindow::DescribeWindow()
{
    DescribeControls({
        {Summary, "Summary", "The extract checked and how many problems it has, by kind and by field"},
        {m_showLabel, "Show", "The severities of the problems the table shows"},
        {Problems, "Problems",
            "Every bad value with its severity, code, record, field and line; Ctrl+C copies the chosen "
            "rows"},
        {Explanation, "Explanation", "What the current row's kind of problem means and how to fix it"},
        {bCopy, "Copy Rows", "Copies the chosen rows"},
        {bSaveCsv, "Save as CSV", "Saves the whole report as a CSV file"},
        {bClose, "Close", "Closes the list of problems"},
    });
    for (QCheckBox* filter : Filters) {
        filter->setAccessibleDescription(QStringLiteral("Shows or hides the rows of this severity"));
    }
}

void ProblemsWindow::PlaceSummary()
{
    Summary->setReadOnly(true);
}

// The report the window holds, in every control that tells of it.
void ProblemsWindow::ShowReport()
{
    Summary->setPlainText(QString::fromStdString(m_table.SummaryText()));
    // Tall enough for the counts and the usual kinds of problems; the rest scrolls, leaving
    // the table and the explanation room on a small screen.
    constexpr int kMostSummaryLinesShown = 14;
    const int lines = std::min(Summary->document()->blockCount(), kMostSummaryLinesShown);
    Summary->setFixedHeight(lines * Summary->fontMetrics().lineSpacing() + 16);
    for (const Severity severity : kSeverities) {
        QCheckBox* filter = Filters[static_cast<std::size_t>(severity)];
        const QSignalBlocker blocker(filter);
        filter->setText(QString::fromStdString(m_table.FilterCaption(severity)));
        filter->setAccessibleName(QString(filter->text()).remove(QLatin1Char('&')));
        filter->setChecked(m_table.ShowsSeverity(severity));
    }
    Problems->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    Problems->resizeColumnsToContents();
    const bool clean = m_table.Report().problemCount == 0;
    NoProblems->setVisible(clean);
    bCopy->setEnabled(!clean);
    bSaveCsv->setEnabled(!clean);
    ShowExplanation();
}

QLayout* ProblemsWindow::PlaceFilters()
{
    auto* filters = new QHBoxLayout;
    filters->addWidget(m_showLabel);
    for (const Severity severity : kSeverities) {
        QCheckBox* filter = Filters[static_cast<std::size_t>(severity)];
        connect(filter, &QCheckBox::toggled, this,
            [this, severity](bool shown) { m_model->ShowSeverity(severity, shown); });
        filters->addWidget(filter);
    }
    filters->addStretch();
    return filters;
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
    // The severity's icon as tall as the text beside it, so that it never makes a row taller.
    const int iconSide = Problems->fontMetrics().height();
    Problems->setIconSize(QSize(iconSide, iconSide));
    // Shown in file order until the user picks a column: no column is sorted when sorting
    // is switched on.
    Problems->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    Problems->setSortingEnabled(true);
    // The chosen rows stay as plain to see when the focus moves to a button to copy them.
    QPalette colours = Problems->palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    Problems->setPalette(colours);
    auto* noProblems = new QVBoxLayout(Problems->viewport());
    noProblems->addWidget(NoProblems, 0, Qt::AlignCenter);
    constexpr int kFewestRowsShown = 5;
    Problems->setMinimumHeight(Problems->horizontalHeader()->sizeHint().height()
        + kFewestRowsShown * Problems->verticalHeader()->defaultSectionSize() + 2 * Problems->frameWidth());
    Problems->installEventFilter(this);
    connect(Problems->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this] { ShowExplanation(); });
    // A sort or a filter moves the current row, or hides it, without telling the selection.
    connect(m_model, &QAbstractItemModel::layoutChanged, this, [this] { ShowExplanation(); });
}

QLayout* ProblemsWindow::PlaceExplanation()
{
    Explanation->setReadOnly(true);
    // Room for a usual explanation whole: its title, two sentences and the fix; a longer one
    // scrolls.
    constexpr int kLinesShown = 7;
    Explanation->setFixedHeight(kLinesShown * Explanation->fontMetrics().lineSpacing() + 16);
    auto* label = new QLabel(Utf8(app::kExplanationLabel), this);
    label->setBuddy(Explanation);
    auto* explanation = new QVBoxLayout;
    explanation->setSpacing(2);
    explanation->addWidget(label);
    explanation->addWidget(Explanation);
    return explanation;
}

void ProblemsWindow::ShowExplanation()
{
    const QModelIndex current = Problems->currentIndex();
    QString text = current.isValid()
        ? QString::fromStdString(m_table.Explanation(static_cast<std::size_t>(current.row())))
        : QString();
    // The text ends its last line; an empty line below it would only add a scroll step.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    Explanation->setPlainText(text);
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

void ProblemsWindow::dragEnterEvent(QDragEnterEvent* event)
{
    WelcomeFiles(*event);
}

void ProblemsWindow::dropEvent(QDropEvent* event)
{
    const std::vector<std::string> paths = TakeDroppedFiles(*event);
    if (paths.empty())
        return;
    // Checked once the drop has returned to the file manager that made it; only the first
    // file counts, as the Open dialog takes one.
    QTimer::singleShot(0, this, [this, path = paths.front()] {
        if (std::optional<ProblemReport> report = m_problemsOf(path)) {
            m_model->ShowReport(std::move(*report));
            ShowReport();
        }
    });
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
