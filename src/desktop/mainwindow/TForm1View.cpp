/*
 * Runs the main window as a view of app::MainWindow. The accessors and the setters a run calls go
 * to m_state, and the Show methods apply whatever state the application layer pushes back. Signal
 * blockers and a ShowingGuard on m_showing keep those updates from being fed back as a person's
 * actions. The template, problems and import windows are shown modally, and each call returns only
 * when its window closes.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "app/ui/ShowingGuard.h"
#include "desktop/encoding/Windows1252.h"
#include "desktop/import/ImportWindow.h"
#include "desktop/mainwindow/TForm1.h"
#include "desktop/problems/ProblemsWindow.h"
#include "desktop/viewer/TfmTemplate.h"

// How the main window shows what the application layer decided. Signals are held while a
// change is applied, so that showing it is never taken for a person's action.
namespace tbdm::desktop {

// The item view follows its selection model's signals, so those cannot be blocked: the
// window ignores them instead while it applies a change.
using app::ShowingGuard;

// Read from the application layer's state, not from the combo box.
std::string TForm1::SelectorText() const
{
    return m_state.Selector().text;
}

int TForm1::SelectorPosition() const
{
    return m_state.Selector().position;
}

const std::vector<FieldRow>& TForm1::Rows() const
{
    return m_state.Rows();
}

int TForm1::CountTickedFields() const
{
    return m_state.CountTickedFields();
}

void TForm1::SetSelectorText(std::string_view text)
{
    // m_state works out the new selector and shows it back through ShowSelector.
    m_state.SetSelectorText(text);
}

void TForm1::LoadFieldList()
{
    m_state.LoadFieldList();
}

void TForm1::SetRowTicked(int row, bool ticked)
{
    // Unlike ShowRowTicked, signals are not blocked here, so the tick takes the same path as a
    // click.
    if (QTreeWidgetItem* item = lvDestination->topLevelItem(row))
        item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

void TForm1::ShowSelector(const app::SelectorState& selector)
{
    // Without the blocker, setting the index and the text would raise selector changes back into
    // m_state.
    const QSignalBlocker blocker(coForm);
    coForm->setCurrentIndex(selector.position);
    coForm->lineEdit()->setText(DecodeWindows1252(selector.text));
    // A length of zero sets no highlight; a start of 3 and a length of 5 would highlight the five
    // letters a completion added after three typed ones.
    if (selector.highlightLength > 0)
        coForm->lineEdit()->setSelection(
            static_cast<int>(selector.highlightStart), static_cast<int>(selector.highlightLength));
}

void TForm1::ShowFieldRows(const Text& header, const std::vector<FieldRow>& rows)
{
    const QSignalBlocker blocker(lvDestination);
    // Clearing and refilling the list moves the selection model's current row, which the blocker
    // on the widget does not silence.
    const ShowingGuard showing(m_showing);
    lvDestination->setHeaderLabels({DecodeText(header)});
    // Rows are rebuilt whole each time, and they carry no type code; hints arrive through
    // ShowHint.
    lvDestination->clear();
    for (const FieldRow& field : rows) {
        auto* row = new QTreeWidgetItem;
        row->setText(0, DecodeWindows1252(field.label));
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        row->setCheckState(0, field.ticked ? Qt::Checked : Qt::Unchecked);
        lvDestination->addTopLevelItem(row);
    }
}

void TForm1::ShowRowTicked(int row, bool ticked)
{
    const QSignalBlocker blocker(lvDestination);
    if (QTreeWidgetItem* item = lvDestination->topLevelItem(row))
        item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

void TForm1::ShowCurrentRow(int row)
{
    // Making a row current raises selection signals, which the guard marks as the window's own.
    const ShowingGuard showing(m_showing);
    lvDestination->setCurrentItem(lvDestination->topLevelItem(row));
}

void TForm1::ShowHint(const Text& hint)
{
    TypeStatus->setText(DecodeText(hint));
}

void TForm1::EnableDisplay(bool enabled)
{
    bDisplay->setEnabled(enabled);
}

void TForm1::ShowTemplate(const std::vector<std::string>& lines)
{
    // With no viewer set, nothing is shown.
    if (m_viewer == nullptr)
        return;
    m_viewer->SetMemoLines(lines);
    m_viewer->exec();
}

void TForm1::ShowProblems(const ProblemReport& report)
{
    ProblemsWindow problems(
        m_ui, report, this, [this](const std::string& path) { return m_state.ProblemsOf(path); });
    problems.exec();
}

std::optional<std::string> TForm1::ShowImport(app::ImportSession& session)
{
    ImportWindow import(m_ui, session, this);
    import.exec();
    // Read after exec has returned, once the person has closed the window.
    return import.Converted();
}

} // namespace tbdm::desktop
