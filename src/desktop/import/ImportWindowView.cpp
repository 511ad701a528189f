/*
 * Everything happens in ShowSession, which refreshes the source choices, the mapping, the preview
 * and the problems, in that order, under a guard on m_showing. It then sets the save and forget
 * buttons from the session. Every rebuilt cell is read-only except the mapping's field cell, which
 * carries its choice index under kChoiceRole. Cells that need attention get the same bold, icon,
 * tooltip and accessible-text treatment through MarkForALook. Each table's columns are then fitted
 * and capped.
 */
#include <algorithm>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>

#include "app/import/ImportTexts.h"
#include "app/ui/ShowingGuard.h"
#include "desktop/encoding/Windows1252.h"
#include "desktop/import/FieldChoiceDelegate.h"
#include "desktop/import/ImportWindow.h"
#include "desktop/ui/SeverityIcon.h"

// How the import window shows the session: every control is filled again from what the
// session holds, its signals held so that showing is never taken for a person's action.
namespace tbdm::desktop {

using app::ShowingGuard;

namespace {

QString Utf8(const std::string& text)
{
    // fromStdString reads the bytes as UTF-8.
    return QString::fromStdString(text);
}

QTableWidgetItem* ReadOnlyItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    // Leaving out ItemIsEditable keeps a person from typing into these cells.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// A cell that wants a look: bold, with a warning, which a screen reader reads with its text.
void MarkForALook(QTableWidgetItem& item, const QString& why, const QIcon& icon)
{
    QFont bold = item.font();
    bold.setBold(true);
    item.setFont(bold);
    item.setIcon(icon);
    item.setToolTip(why);
    // The reason is appended to the cell's own text, so a cell "12" marked "refused" is read as
    // "12, refused".
    item.setData(Qt::AccessibleTextRole, item.text() + QStringLiteral(", ") + why);
}

// Columns as wide as their widest text, the last taking the room left; a column of long texts
// (a cause, a fix) is kept to a width a person can read at once.
void FitColumns(QHeaderView& header)
{
    // Columns are first sized to their contents, then any wider than 320 pixels is cut back to
    // 320; a 500-pixel column ends at 320 and a 90-pixel one stays at 90.
    constexpr int kWidestColumn = 320;
    header.resizeSections(QHeaderView::ResizeToContents);
    for (int column = 0; column < header.count(); ++column)
        header.resizeSection(column, std::min(header.sectionSize(column), kWidestColumn));
}

QString Number(std::uint64_t value)
{
    // Zero gives an empty cell rather than "0": Number(0) is "" and Number(42) is "42".
    return value == 0 ? QString() : QString::number(value);
}

} // namespace

void ImportWindow::ShowSession()
{
    // The guard keeps m_showing above zero until the function returns, across all four refreshes
    // and the button updates.
    const ShowingGuard showing(m_showing);
    ShowSource();
    ShowMapping();
    ShowPreview();
    ShowProblems();
    // Both save buttons follow the same single condition.
    const bool canSave = m_session.CanSave();
    bSaveExtract->setEnabled(canSave);
    bSaveAndConvert->setEnabled(canSave);
    const bool remembered = m_session.UsesRememberedMapping();
    bForget->setEnabled(remembered);
    MappingSource->setText(
        remembered ? QStringLiteral("Remembered for these headers") : QStringLiteral("Not remembered"));
}

void ImportWindow::ShowSource()
{
    // The blockers last to the end of the function, so clearing and refilling the sheet list does
    // not send index changes.
    const QSignalBlocker sheet(coSheet), row(seHeaderRow), delimiter(coDelimiter), encoding(coEncoding);
    coSheet->clear();
    for (const InspectedSheet& each : m_session.Sheets())
        coSheet->addItem(Utf8(each.name) + (each.hidden ? QStringLiteral(" (hidden)") : QString()));
    // With no sheet chosen the index is -1, leaving nothing selected.
    coSheet->setCurrentIndex(m_session.Sheet() ? static_cast<int>(*m_session.Sheet()) : -1);
    // With one sheet or none there is nothing to choose between.
    coSheet->setEnabled(m_session.Sheets().size() > 1);
    seHeaderRow->setValue(static_cast<int>(m_session.HeaderRow()));

    const std::optional<char> found = m_session.Delimiter();
    // A found delimiter that the list lacks is added once, with its character code as data, so the
    // findData just below finds it and later refreshes do not add it again.
    if (found && coDelimiter->findData(static_cast<int>(*found)) < 0)
        coDelimiter->addItem(QString(QChar::fromLatin1(*found)), static_cast<int>(*found));
    coDelimiter->setCurrentIndex(found ? coDelimiter->findData(static_cast<int>(*found)) : -1);
    const std::optional<CsvEncoding> letters = m_session.Encoding();
    // Unlike the delimiter, an encoding the list does not hold is not added; findData then gives
    // -1 and nothing is selected.
    coEncoding->setCurrentIndex(letters ? coEncoding->findData(static_cast<int>(*letters)) : -1);
    // A workbook has no delimiter or encoding for a person to choose.
    coDelimiter->setEnabled(!m_session.IsWorkbook());
    coEncoding->setEnabled(!m_session.IsWorkbook());
}

void ImportWindow::ShowMapping()
{
    // The delegate gets the choices before the rows are built, because ShowMappingRow looks up
    // each field's text through it.
    const std::vector<std::string> choices = m_session.FieldChoices();
    QStringList texts;
    for (const std::string& choice : choices)
        texts << Utf8(choice);
    m_fieldChoices->SetChoices(texts);

    // The current row is remembered and then clamped to the new row count: row 7 with only 5 rows
    // left becomes row 4.
    const int current = Mapping->currentRow();
    const std::vector<app::MappingRow>& rows = m_session.Mapping();
    Mapping->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t row = 0; row < rows.size(); ++row)
        ShowMappingRow(static_cast<int>(row), rows[row]);
    FitColumns(*Mapping->horizontalHeader());
    if (!rows.empty())
        Mapping->setCurrentCell(std::clamp(current, 0, Mapping->rowCount() - 1), kFieldColumn);
}

void ImportWindow::ShowMappingRow(int row, const app::MappingRow& column)
{
    // Choice 0 stands for no field, and field n is choice n + 1, so field 2 is shown as choice 3.
    const int choice = column.field ? static_cast<int>(*column.field) + 1 : 0;
    auto* field = new QTableWidgetItem(m_fieldChoices->Choice(choice));
    field->setData(kChoiceRole, choice);
    field->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    auto* letter = ReadOnlyItem(Utf8(column.column));
    auto* header = ReadOnlyItem(Utf8(column.header));
    // For an unmatched column, the letter cell gets the warning icon and reason, while the header
    // cell is only made bold.
    if (column.unmatched) {
        const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
        MarkForALook(*letter, QStringLiteral("no field's label matches its header"), warning);
        QFont bold = header->font();
        bold.setBold(true);
        header->setFont(bold);
    }
    Mapping->setItem(row, kLetterColumn, letter);
    Mapping->setItem(row, kHeaderColumn, header);
    Mapping->setItem(row, kFieldColumn, field);
    Mapping->setItem(row, kMatchColumn, ReadOnlyItem(Utf8(app::MappingSourceText(column.source))));
}

void ImportWindow::ShowPreview()
{
    // PreviewFields holds indexes into Fields(), whose labels are decoded from Windows-1252.
    const std::vector<std::size_t>& fields = m_session.PreviewFields();
    QStringList titles{QString::fromUtf8(app::kPreviewRowTitle)};
    for (const std::size_t field : fields)
        titles << DecodeWindows1252(m_session.Fields()[field].label);
    // clear removes the old items and header labels before the column count changes.
    Preview->clear();
    Preview->setColumnCount(static_cast<int>(titles.size()));
    Preview->setHorizontalHeaderLabels(titles);
    const std::vector<app::PreviewRow>& rows = m_session.Preview();
    Preview->setRowCount(static_cast<int>(rows.size()));
    const QIcon refused = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const auto at = static_cast<int>(row);
        // The first column holds the spreadsheet row, which is empty when it is zero.
        Preview->setItem(at, 0, ReadOnlyItem(Number(rows[row].row)));
        for (std::size_t value = 0; value < rows[row].values.size(); ++value) {
            auto* cell = ReadOnlyItem(Utf8(rows[row].values[value]));
            // refused may be shorter than values; a value past its end counts as not refused.
            if (value < rows[row].refused.size() && rows[row].refused[value])
                MarkForALook(*cell, QStringLiteral("refused"), refused);
            // Values start at column 1, after the row column.
            Preview->setItem(at, static_cast<int>(value) + 1, cell);
        }
    }
    FitColumns(*Preview->horizontalHeader());
    // The label counts RecordCount from the session, not the number of preview rows shown.
    m_previewLabel->setText(QStringLiteral("Pre&view: %1 records").arg(m_session.RecordCount()));
}

void ImportWindow::ShowProblems()
{
    const std::vector<app::ImportProblem>& problems = m_session.Problems();
    Problems->setRowCount(static_cast<int>(problems.size()));
    for (std::size_t row = 0; row < problems.size(); ++row) {
        const app::ImportProblem& problem = problems[row];
        // There are seven columns, in this order, with severity first.
        const QString texts[]
            = {Utf8(std::string(SeverityName(problem.severity))), Number(problem.row), Utf8(problem.column),
                Utf8(problem.header), Utf8(problem.cell), Utf8(problem.cause), Utf8(problem.fix)};
        for (int column = 0; column < static_cast<int>(std::size(texts)); ++column)
            Problems->setItem(static_cast<int>(row), column, ReadOnlyItem(texts[column]));
        QTableWidgetItem& severity = *Problems->item(static_cast<int>(row), 0);
        severity.setIcon(SeverityIcon(*style(), problem.severity));
        // Only problems tied to a mapping row carry that row's index under Qt::UserRole.
        if (problem.mappingRow)
            severity.setData(Qt::UserRole, static_cast<int>(*problem.mappingRow));
    }
    if (!problems.empty())
        Problems->setCurrentCell(0, 0);
    FitColumns(*Problems->horizontalHeader());
    const std::uint64_t unlisted = m_session.UnlistedProblems();
    // With 50 listed and 12 unlisted, this reads "Problems: 50 listed, 12 more"; the ampersand
    // gives the label its Alt+B key.
    m_problemsLabel->setText(unlisted == 0
            ? QStringLiteral("Pro&blems: %1").arg(problems.size())
            : QStringLiteral("Pro&blems: %1 listed, %2 more").arg(problems.size()).arg(unlisted));
}

} // namespace tbdm::desktop
