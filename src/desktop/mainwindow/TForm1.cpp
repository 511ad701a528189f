#include "desktop/mainwindow/TForm1.h"

#include <QComboBox>
#include <QDropEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "app/mainwindow/MainWindowTexts.h"
#include "core/messages/ProgramTexts.h"
#include "core/schema/FormCatalogue.h"
#include "desktop/encoding/Windows1252.h"
#include "desktop/mainwindow/UpperCaseValidator.h"
#include "desktop/shell/ProgramFileName.h"
#include "desktop/shell/ProgramIcon.h"
#include "desktop/ui/AccessibleText.h"
#include "desktop/ui/DroppedFiles.h"
#include "desktop/ui/EnterPressesButton.h"
#include "desktop/ui/HelpKey.h"
#include "desktop/ui/ScreenCentre.h"
#include "desktop/viewer/TfmTemplate.h"

namespace tbdm::desktop {

namespace {

constexpr QSize kClientSize(678, 419);
constexpr int kSelectorRowsVisible = 35;

// The design's fonts are Windows fonts; elsewhere the first close relative that exists.
QFont DesignFont(const QString& family)
{
    QFont font;
    font.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setPointSize(8);
    return font;
}

} // namespace

TForm1::TForm1(app::UserInterface& ui, std::vector<std::string> arguments, QWidget* parent)
    : QWidget(parent,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint)
    , coForm(new QComboBox(this))
    , bDisplay(new QPushButton(DecodeWindows1252(app::kDisplayButtonText), this))
    , bVerify(new QPushButton(DecodeWindows1252(app::kVerifyButtonText), this))
    , lvDestination(new QTreeWidget(this))
    , TypeStatus(new QLabel(this))
    , bProblems(new QPushButton(DecodeWindows1252(app::kProblemsButtonText), this))
    , bImport(new QPushButton(DecodeWindows1252(app::kImportButtonText), this))
    , m_ui(ui)
    , m_settings(app::OpenUserSettings())
    , m_mappings(*m_settings)
    , m_state(ui, *this, ProgramFileName(), &m_mappings)
    , m_arguments(std::move(arguments))
{
    setWindowIcon(ProgramIcon());
    setFont(DesignFont(QStringLiteral("MS Sans Serif")));
    resize(kClientSize);
    PlaceControls();
    FormCreate();
    ConnectHandlers();
    InstallHelpKey(*this, ui, app::HelpTopic::MainWindow);
    setAcceptDrops(true);
}

void TForm1::SetTemplateViewer(TfmTemplate* viewer)
{
    m_viewer = viewer;
}

void TForm1::PlaceControls()
{
    coForm->setGeometry(8, 10, 102, 21);
    coForm->setEditable(true);
    coForm->setInsertPolicy(QComboBox::NoInsert);
    // Completion is the application layer's: Qt's own would leave the selection behind the text.
    coForm->setCompleter(nullptr);
    coForm->setValidator(new UpperCaseValidator(coForm));
    coForm->setFont(DesignFont(QStringLiteral("Microsoft Sans Serif")));
    // A person's keys reach the combo box, which hands them to its line edit without the
    // line edit's filters; both are watched so that every Backspace and Delete is seen.
    coForm->installEventFilter(this);
    coForm->lineEdit()->installEventFilter(this);

    bDisplay->setGeometry(8, 333, 102, 25);
    bDisplay->setEnabled(false);
    bVerify->setGeometry(8, 364, 102, 25);
    PressOnEnter(*bDisplay);
    PressOnEnter(*bVerify);
    // In the room the design leaves above its two buttons.
    bProblems->setGeometry(8, 302, 102, 25);

    PlaceFieldList();

    TypeStatus->setGeometry(118, 394, 552, 20);
    TypeStatus->setAutoFillBackground(true);
    TypeStatus->setBackgroundRole(QPalette::Base);
    TypeStatus->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    TypeStatus->setIndent(2);
    TypeStatus->setTextFormat(Qt::PlainText);

    DescribeControls({
        {coForm, "Form", "The tax form of the template: type its name or pick it from the list"},
        {bDisplay, "Display Template", "Shows the template of the ticked fields, to save or print it"},
        {bVerify, "Verify an Extract",
            "Opens a data extract, checks every value and saves the output for Tabrix"},
        {lvDestination, "Fields", "The fields of the form; Space ticks the fields your application supplies"},
        {bProblems, "List All Problems", "Opens a data extract and lists every bad value in it"},
        {TypeStatus, "Field type", "What a value of the chosen field must look like"},
    });

    setTabOrder(coForm, bDisplay);
    setTabOrder(bDisplay, bVerify);
    setTabOrder(bVerify, lvDestination);
    setTabOrder(lvDestination, bProblems);
    PlaceImportButton();
}

// Above "List All Problems...", as far from it as the design's buttons are from each other, and
// after it in tab order. The caption takes two lines where the font makes it wider than the button.
void TForm1::PlaceImportButton()
{
    constexpr int kBottom = 296;
    constexpr int kWidth = 102;
    constexpr int kMargin = 8;
    QString caption = bImport->text();
    int height = 25;
    if (bImport->fontMetrics().horizontalAdvance(QString(caption).remove(QLatin1Char('&')))
        > kWidth - kMargin) {
        caption.replace(caption.indexOf(QLatin1Char(' ')), 1, QLatin1Char('\n'));
        height = bImport->fontMetrics().lineSpacing() * 2 + 12;
    }
    bImport->setText(caption);
    bImport->setGeometry(8, kBottom - height, kWidth, height);
    PressOnEnter(*bImport);
    DescribeControls({{bImport, "Import Spreadsheet",
        "Opens a spreadsheet of the chosen form's data, maps its columns to the fields and saves its data "
        "extract"}});
    setTabOrder(bProblems, bImport);
}

void TForm1::PlaceFieldList()
{
    lvDestination->setGeometry(118, 10, 549, 380);
    lvDestination->setColumnCount(1);
    lvDestination->setHeaderLabels({DecodeWindows1252(app::kHeaderBeforeFirstLoad)});
    lvDestination->setRootIsDecorated(false);
    lvDestination->setUniformRowHeights(true);
    lvDestination->setAllColumnsShowFocus(true);
    lvDestination->setSelectionMode(QAbstractItemView::SingleSelection);
    lvDestination->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvDestination->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvDestination->header()->setStretchLastSection(true);
    lvDestination->header()->setMinimumSectionSize(300);
    lvDestination->header()->setSectionsMovable(false);
}

void TForm1::ConnectHandlers()
{
    connect(coForm->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        m_state.coFormChange(EncodeWindows1252(text),
            m_lastKeyDeletes ? app::SelectorEdit::Deleted : app::SelectorEdit::Typed);
    });
    connect(coForm, &QComboBox::currentIndexChanged, this,
        [this](int position) { m_state.coFormChange(position); });
    connect(lvDestination, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* row) {
        m_state.lvDestinationCheckStateChange(
            lvDestination->indexOfTopLevelItem(row), row->checkState(0) == Qt::Checked);
    });
    // A click on a row or its tick box makes the list the focus, so that the next arrow key
    // moves in the list rather than choosing another form and losing every tick.
    connect(lvDestination, &QTreeWidget::itemPressed, this,
        [this] { lvDestination->setFocus(Qt::MouseFocusReason); });
    connect(lvDestination->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        [this](const QItemSelection& selected, const QItemSelection& deselected) {
            // The row that lost the selection first, so the new row's hint stays.
            ReportSelectionChange(deselected);
            ReportSelectionChange(selected);
        });
    connect(bDisplay, &QPushButton::clicked, this, [this] { m_state.bDisplayClick(); });
    connect(bVerify, &QPushButton::clicked, this, [this] { m_state.bVerifyClick(); });
    connect(bProblems, &QPushButton::clicked, this, [this] { m_state.bProblemsClick(); });
    connect(bImport, &QPushButton::clicked, this, [this] { m_state.bImportClick(); });
}

void TForm1::FormCreate()
{
    setWindowTitle(DecodeWindows1252(kMainWindowCaption));

    coForm->clear();
    coForm->setMaxVisibleItems(kSelectorRowsVisible);
    for (int number = kFirstSelectableForm; number < kFirstSelectableForm + kSelectableFormCount; ++number)
        coForm->addItem(DecodeWindows1252(kFormCatalogue[static_cast<std::size_t>(number)]));
    // Adding the first entry selected it; at start nothing is selected and the text is empty.
    coForm->setCurrentIndex(-1);
    coForm->clearEditText();

    setFixedSize(size());
}

void TForm1::setVisible(bool visible)
{
    if (visible && !m_formShowDone) {
        m_formShowDone = true;
        // The conversion was the whole job: the window is not left on screen.
        if (m_state.FormShow(m_arguments))
            return;
    }
    QWidget::setVisible(visible);
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    CentreOnPrimaryScreen(*this);
    // The flow asked for on the command line runs over the window, once it is on the screen.
    QTimer::singleShot(0, this, [this] { m_state.FormShown(); });
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    WelcomeFiles(*event);
}

void TForm1::dropEvent(QDropEvent* event)
{
    const std::vector<std::string> paths = TakeDroppedFiles(*event);
    // The file manager that dragged the files waits until the drop returns: the questions
    // of the verification come after it.
    if (!paths.empty())
        QTimer::singleShot(0, this, [this, paths] { m_state.FilesDropped(paths); });
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == coForm || watched == coForm->lineEdit()) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        m_lastKeyDeletes = key == Qt::Key_Backspace || key == Qt::Key_Delete;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::ReportSelectionChange(const QItemSelection& rows)
{
    if (m_showing > 0)
        return;
    for (const QModelIndex& index : rows.indexes())
        m_state.lvDestinationSelectItem(index.row());
}

} // namespace tbdm::desktop
