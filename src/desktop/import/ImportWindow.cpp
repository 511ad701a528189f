/*
 * Builds the import dialog for one session: source choices (sheet, header row, delimiter,
 * encoding) above a mapping table, a preview and a problems list, with the action buttons below.
 * Every action goes through Act, which runs it on the session under app::RunHandler and then calls
 * ShowSession, so the widgets follow the session's state after each step. Field choices from the
 * delegate are applied only after its editor has closed; activating a problem moves focus to the
 * mapping row it names. Save and Convert closes the dialog with accept only when SaveExtract's
 * result was true, kept in m_converted.
 */
#include "desktop/import/ImportWindow.h"

#include <algorithm>
#include <span>
#include <string_view>

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/import/ImportTexts.h"
#include "app/ui/ErrorBox.h"
#include "desktop/import/FieldChoiceDelegate.h"
#include "desktop/ui/AccessibleText.h"
#include "desktop/ui/EnterPressesButton.h"
#include "desktop/ui/HelpKey.h"

namespace tbdm::desktop {

namespace {

// A header row typed by hand goes up to the longest sheet a workbook holds.
constexpr int kLastHeaderRow = 1048576;

// Each title is taken as UTF-8.
QStringList TitlesOf(std::span<const std::string_view> titles)
{
    QStringList shown;
    for (const std::string_view title : titles)
        shown.append(QString::fromUtf8(title));
    return shown;
}

// The buddy ties the label to its control, so a mnemonic in the label moves focus there.
QLabel* Caption(std::string_view text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

ImportWindow::ImportWindow(app::UserInterface& ui, app::ImportSession& session, QWidget* parent)
    : QDialog(parent)
    , coSheet(new QComboBox(this))
    , seHeaderRow(new QSpinBox(this))
    , coDelimiter(new QComboBox(this))
    , coEncoding(new QComboBox(this))
    , Mapping(new QTableWidget(this))
    , MappingSource(new QLabel(this))
    , bForget(new QPushButton(QString::fromUtf8(app::kForgetButtonText), this))
    , Preview(new QTableWidget(this))
    , Problems(new QTableWidget(this))
    , bCheck(new QPushButton(QString::fromUtf8(app::kCheckButtonText), this))
    , bSaveExtract(new QPushButton(QString::fromUtf8(app::kSaveExtractButtonText), this))
    , bSaveAndConvert(new QPushButton(QString::fromUtf8(app::kSaveAndConvertButtonText), this))
    , bSaveMap(new QPushButton(QString::fromUtf8(app::kSaveMapButtonText), this))
    , bCancel(new QPushButton(QString::fromUtf8(app::kImportCancelButtonText), this))
    , m_ui(ui)
    , m_session(session)
    , m_fieldChoices(new FieldChoiceDelegate(
          [this](int row, int choice) {
              // The editor is still closing: the table is shown again once it has.
              QMetaObject::invokeMethod(
                  this, [this, row, choice] { ChooseField(row, choice); }, Qt::QueuedConnection);
          },
          this))
{
    // For a path ending in "sales.csv" the title is the import title followed by " - sales.csv".
    setWindowTitle(QString::fromUtf8(app::kImportWindowTitle) + QStringLiteral(" - ")
        + QFileInfo(QString::fromStdString(session.Path())).fileName());
    setSizeGripEnabled(true);
    PlaceControls();
    ConnectSourceChoices();
    ConnectButtons();
    // The controls show the session's state before the dialog is first seen.
    ShowSession();
    InstallHelpKey(*this, ui, app::HelpTopic::Import);
}

void ImportWindow::PlaceControls()
{
    // Room for a sheet of a dozen columns, within the screen so that it can be centred over
    // the main window.
    const QRect screen = this->screen()->availableGeometry();
    // 900 by 680 unless the screen is smaller: on a 1280 by 720 available area the height becomes
    // 720 * 9 / 10 = 648.
    resize(std::min(900, screen.width() * 9 / 10), std::min(680, screen.height() * 9 / 10));
    PlaceTables();
    auto* mappingLabel = Caption(app::kMappingCaption, Mapping, this);
    m_previewLabel = Caption(app::kPreviewCaption, Preview, this);
    m_problemsLabel = Caption(app::kProblemsCaption, Problems, this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(PlaceSourceRow());
    layout->addLayout(PlaceMappingLabels(mappingLabel));
    // Stretch factors 3, 2 and 2 share extra height among the three tables, three sevenths to the
    // mapping.
    layout->addWidget(Mapping, 3);
    layout->addWidget(m_previewLabel);
    layout->addWidget(Preview, 2);
    layout->addWidget(m_problemsLabel);
    layout->addWidget(Problems, 2);
    layout->addLayout(PlaceButtons());
    DescribeWindow();
    OrderTabs();
}

QLayout* ImportWindow::PlaceSourceRow()
{
    // 0 to 1048576, with 0 shown as "Find".
    seHeaderRow->setRange(0, kLastHeaderRow);
    // Nought is no row: the row is searched for again, and the row found shown.
    seHeaderRow->setSpecialValueText(QStringLiteral("Find"));
    // Each change reads the file again: typed digits count once the row is complete.
    seHeaderRow->setKeyboardTracking(false);
    for (const app::DelimiterChoice& choice : app::kDelimiterChoices)
        coDelimiter->addItem(QString::fromUtf8(choice.name), static_cast<int>(choice.delimiter));
    for (const app::EncodingChoice& choice : app::kEncodingChoices)
        coEncoding->addItem(QString::fromUtf8(choice.name), static_cast<int>(choice.encoding));
    // The sheet list widens to its longest name.
    coSheet->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    auto* row = new QHBoxLayout;
    row->addWidget(Caption(app::kSheetCaption, coSheet, this));
    row->addWidget(coSheet);
    row->addSpacing(12);
    row->addWidget(Caption(app::kHeaderRowCaption, seHeaderRow, this));
    row->addWidget(seHeaderRow);
    row->addSpacing(12);
    row->addWidget(Caption(app::kDelimiterCaption, coDelimiter, this));
    row->addWidget(coDelimiter);
    row->addSpacing(12);
    row->addWidget(Caption(app::kEncodingCaption, coEncoding, this));
    row->addWidget(coEncoding);
    row->addStretch();
    return row;
}

QLayout* ImportWindow::PlaceMappingLabels(QLabel* mappingLabel)
{
    auto* row = new QHBoxLayout;
    row->addWidget(mappingLabel);
    row->addStretch();
    // Plain text, so any markup characters in the source text show as they are.
    MappingSource->setTextFormat(Qt::PlainText);
    row->addWidget(MappingSource);
    row->addWidget(bForget);
    return row;
}

QLayout* ImportWindow::PlaceButtons()
{
    auto* row = new QHBoxLayout;
    for (QPushButton* button : {bCheck, bSaveExtract, bSaveAndConvert, bSaveMap, bCancel}) {
        // The stretch before Cancel pushes it to the far right of the row.
        if (button == bCancel)
            row->addStretch();
        row->addWidget(button);
        // Enter in a table is the table's; on a button it presses that button.
        button->setAutoDefault(false);
        PressOnEnter(*button);
    }
    // Forget sits in the mapping's row, not this one, but gets the same Enter handling.
    bForget->setAutoDefault(false);
    PressOnEnter(*bForget);
    return row;
}

void ImportWindow::PlaceTables()
{
    Mapping->setColumnCount(4);
    Mapping->setHorizontalHeaderLabels(TitlesOf(app::kMappingColumnTitles));
    Mapping->setItemDelegateForColumn(kFieldColumn, m_fieldChoices);
    // AnyKeyPressed lets a typed letter open the field's list.
    Mapping->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed);
    Mapping->setSelectionMode(QAbstractItemView::SingleSelection);
    Mapping->setSelectionBehavior(QAbstractItemView::SelectRows);

    Preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Preview->setSelectionMode(QAbstractItemView::SingleSelection);

    Problems->setColumnCount(static_cast<int>(app::kProblemColumnTitles.size()));
    Problems->setHorizontalHeaderLabels(TitlesOf(app::kProblemColumnTitles));
    Problems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Problems->setSelectionMode(QAbstractItemView::SingleSelection);
    Problems->setSelectionBehavior(QAbstractItemView::SelectRows);
    Problems->horizontalHeader()->setStretchLastSection(true);
    // A cause and its fix are sentences: they wrap within their columns, each row as tall as
    // its texts whatever the columns' widths, to be read whole.
    Problems->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The severity's icon as tall as a line of text beside it.
    const int iconSide = Problems->fontMetrics().height();
    Problems->setIconSize(QSize(iconSide, iconSide));
    // The filter catches Enter in the problems list; see eventFilter.
    Problems->installEventFilter(this);

    for (QTableWidget* table : {Mapping, Preview, Problems}) {
        // Tab leaves the table for the next control; the arrow keys move within it.
        table->setTabKeyNavigation(false);
        // Row numbers are hidden in all three tables.
        table->verticalHeader()->hide();
    }
    // The field's label and type hint are the longest texts of the mapping: its column takes
    // the room the others leave.
    Mapping->horizontalHeader()->setSectionResizeMode(kFieldColumn, QHeaderView::Stretch);
    Mapping->setWordWrap(false);
    Preview->setWordWrap(false);
}

void ImportWindow::DescribeWindow()
{
    // Each entry is a control, a short name and a sentence describing it.
    DescribeControls({
        {coSheet, "Sheet", "The sheet of the workbook to import"},
        {seHeaderRow, "Header row", "The row of the column headers; Find searches for it again"},
        {coDelimiter, "Delimiter", "What separates the cells of a row in the CSV file"},
        {coEncoding, "Encoding", "How the CSV file writes its letters"},
        {Mapping, "Mapping",
            "Each column of the sheet and the field it goes to; F2 or a letter opens the field's list"},
        {MappingSource, "Mapping source", "Whether the mapping is one remembered for these headers"},
        {bForget, "Forget", "Forgets the mapping remembered for these headers"},
        {Preview, "Preview", "The records as the extract will hold them; refused cells are marked"},
        {Problems, "Problems", "The cells to fix; Enter selects the mapping of the cell's column"},
        {bCheck, "Check", "Reads the spreadsheet again and checks every value as the conversion will"},
        {bSaveExtract, "Save Extract", "Saves the data extract"},
        {bSaveAndConvert, "Save and Convert", "Saves the data extract and converts it for Tabrix"},
        {bSaveMap, "Save Map", "Saves the mapping as a map file for the command line"},
        {bCancel, "Cancel", "Closes the window"},
    });
}

void ImportWindow::OrderTabs()
{
    // MappingSource is absent: a label takes no focus.
    QWidget* const order[] = {coSheet, seHeaderRow, coDelimiter, coEncoding, Mapping, bForget, Preview,
        Problems, bCheck, bSaveExtract, bSaveAndConvert, bSaveMap, bCancel};
    // Each control is chained to the one before it.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void ImportWindow::ConnectSourceChoices()
{
    // activated fires only on a user's choice, not when the window sets the index itself, so
    // showing the session cannot loop back into it.
    connect(coSheet, &QComboBox::activated, this, [this](int index) {
        Act([this, index] { m_session.ChooseSheet(static_cast<std::size_t>(index)); });
    });
    connect(seHeaderRow, &QSpinBox::valueChanged, this, [this](int row) {
        // valueChanged also fires when the window sets the value itself; m_showing above zero
        // marks that case, which must not reach the session.
        if (m_showing > 0)
            return;
        Act([this, row] {
            // 0 asks the session to find the row again (nullopt); any other value is the row
            // itself.
            m_session.SetHeaderRow(
                row > 0 ? std::optional<std::uint64_t>(static_cast<std::uint64_t>(row)) : std::nullopt);
        });
    });
    connect(coDelimiter, &QComboBox::activated, this, [this](int index) {
        // The item's data is read back as the delimiter character.
        const char delimiter = static_cast<char>(coDelimiter->itemData(index).toInt());
        Act([this, delimiter] { m_session.SetDelimiter(delimiter); });
    });
    connect(coEncoding, &QComboBox::activated, this, [this](int index) {
        const auto encoding = static_cast<CsvEncoding>(coEncoding->itemData(index).toInt());
        Act([this, encoding] { m_session.SetEncoding(encoding); });
    });
}

void ImportWindow::ConnectButtons()
{
    connect(bForget, &QPushButton::clicked, this, [this] { Act([this] { m_session.ForgetMapping(); }); });
    connect(bCheck, &QPushButton::clicked, this, [this] { Act([this] { m_session.Check(); }); });
    connect(bSaveExtract, &QPushButton::clicked, this, [this] { Act([this] { m_session.SaveExtract(); }); });
    connect(bSaveAndConvert, &QPushButton::clicked, this, [this] { SaveAndConvert(); });
    connect(bSaveMap, &QPushButton::clicked, this, [this] { Act([this] { m_session.SaveMap(); }); });
    // reject closes the dialog with m_converted left as it was.
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A problem's activation moves to the mapping row it concerns.
    connect(Problems, &QTableWidget::activated, this,
        [this](const QModelIndex& problem) { GoToMappingRow(problem.row()); });
}

void ImportWindow::Act(const std::function<void()>& action)
{
    app::RunHandler(m_ui, action);
    // ShowSession runs after RunHandler returns, whatever the action did to the session.
    ShowSession();
}

void ImportWindow::ChooseField(int row, int choice)
{
    Act([this, row, choice] {
        // Choice 0 is "(ignore)", nullopt; choice i is field i - 1, so choice 3 sets field 2.
        m_session.SetColumnField(static_cast<std::size_t>(row),
            choice > 0 ? std::optional<std::size_t>(static_cast<std::size_t>(choice - 1)) : std::nullopt);
    });
    // The current cell is set after ShowSession has refilled the table, so it lands on the chosen
    // row.
    Mapping->setCurrentCell(row, kFieldColumn);
}

void ImportWindow::SaveAndConvert()
{
    Act([this] { m_converted = m_session.SaveExtract(); });
    // Only a true result closes the dialog; otherwise it stays open showing the session as it now
    // is.
    if (m_converted)
        accept();
}

void ImportWindow::GoToMappingRow(int problem)
{
    // A problem's first cell holds its mapping row in Qt::UserRole; a problem without one moves
    // nothing.
    const QTableWidgetItem* item = Problems->item(problem, 0);
    const QVariant row = item != nullptr ? item->data(Qt::UserRole) : QVariant();
    if (!row.isValid())
        return;
    Mapping->setFocus();
    Mapping->setCurrentCell(row.toInt(), kFieldColumn);
}

bool ImportWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The list makes Enter an activation and hands it on; the window does nothing more with it.
    if (watched == Problems && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both Return and the keypad's Enter count.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            GoToMappingRow(Problems->currentRow());
            // Returning true consumes the key, so the list does nothing more with it.
            return true;
        }
    }
    // Every other event is handled as the dialog normally would.
    return QDialog::eventFilter(watched, event);
}

} // namespace tbdm::desktop
