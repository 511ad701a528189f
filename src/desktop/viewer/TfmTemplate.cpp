#include "desktop/viewer/TfmTemplate.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <string_view>

#include "app/viewer/TemplateViewerTexts.h"
#include "desktop/encoding/Windows1252.h"
#include "desktop/ui/AccessibleText.h"
#include "desktop/ui/EnterPressesButton.h"
#include "desktop/ui/HelpKey.h"
#include "desktop/ui/TAutoSize.h"

namespace tbdm::desktop {

namespace {

constexpr int kPanelHeight = 41;

// The buttons' panel: a raised line along its top edge only.
class RaisedTopPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(0, 0, width() - 1, 0);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(0, 1, width() - 1, 1);
    }
};

QPushButton* NewPanelButton(std::string_view caption, int left, QWidget* panel)
{
    auto* button = new QPushButton(DecodeWindows1252(caption), panel);
    button->setGeometry(left, 9, 75, 25);
    // Return in the memo must not press a button; on a focused button it presses that one.
    button->setAutoDefault(false);
    PressOnEnter(*button);
    return button;
}

} // namespace

QFont TemplateMemoFont()
{
    // Where Courier New is missing, fontconfig offers Liberation Mono, which has its metrics.
    QFont font(QStringLiteral("Courier New"), 10, QFont::Bold);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

TfmTemplate::TfmTemplate(app::UserInterface& ui, QWidget& mainWindow)
    : QDialog(&mainWindow,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint)
    , RzMemo1(new QPlainTextEdit(this))
    , RzPanel1(new RaisedTopPanel(this))
    , bPrint(NewPanelButton(app::kPrintButtonText, 10, RzPanel1))
    , bSave(NewPanelButton(app::kSaveButtonText, 93, RzPanel1))
    , bClose(NewPanelButton(app::kCloseViewerButtonText, 604, RzPanel1))
    , m_mainWindow(mainWindow)
    , m_viewer(ui)
{
    new TAutoSize(*this, QRect(686, 444, 2, 2));
    setWindowTitle(DecodeWindows1252(app::kTemplateViewerCaption));
    PlaceControls();
    ConnectHandlers();
    InstallHelpKey(*this, ui, app::HelpTopic::TemplateViewer);
}

TfmTemplate::~TfmTemplate() = default;

void TfmTemplate::PlaceControls()
{
    RzMemo1->setReadOnly(true);
    RzMemo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    RzMemo1->setFrameShape(QFrame::NoFrame);
    RzMemo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RzMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RzMemo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    RzMemo1->setFont(TemplateMemoFont());
    RzMemo1->setFocusPolicy(Qt::ClickFocus);
    RzPanel1->setFixedHeight(kPanelHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(RzMemo1);
    layout->addWidget(RzPanel1);

    DescribeControls({
        {RzMemo1, "Template", "The data extract template; its text can be selected and copied"},
        {bPrint, "Print", "Prints the template"},
        {bSave, "Save", "Saves the template as a text file"},
        {bClose, "Close", "Closes the template viewer"},
    });

    setTabOrder(bPrint, bSave);
    setTabOrder(bSave, bClose);
}

void TfmTemplate::ConnectHandlers()
{
    connect(bPrint, &QPushButton::clicked, this, [this] { m_viewer.bPrintClick(); });
    connect(bSave, &QPushButton::clicked, this, [this] { m_viewer.bSaveClick(); });
    connect(bClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmTemplate::SetMemoLines(std::vector<std::string> lines)
{
    m_viewer.SetLines(std::move(lines));
    QStringList shown;
    for (const std::string& line : m_viewer.Lines())
        shown.append(DecodeWindows1252(line));
    RzMemo1->setPlainText(shown.join('\n'));
}

void TfmTemplate::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
    // The marker has given the window its client area by now; a dialog frame keeps it.
    setFixedSize(size());
}

void TfmTemplate::FormShow()
{
    // move() places the frame's corner, but until the window has a frame on screen (X11
    // before it is mapped) it places the client area's; the main window's frame is of the
    // same kind and tells how far in the client area starts.
    const bool frameKnown = frameGeometry() != geometry();
    const QPoint frameOffset = frameKnown ? QPoint() : m_mainWindow.geometry().topLeft() - m_mainWindow.pos();
    move(m_mainWindow.pos() + frameOffset);
}

} // namespace tbdm::desktop
