/*
 * Builds and reads the main window's field list directly in the tree widget. LoadFieldList fetches
 * the selected form's fields and adds one row per field, keeping the raw label and type-code bytes
 * beside the decoded text. Rows and CountTickedFields read the state back from the items. A tick
 * change shows the row's type hint, makes the row current and keeps Display enabled only while
 * some row is ticked. A selection change shows the hint of each row it reports.
 */
#include <QByteArray>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "encoding/Windows1252.h"
#include "mainwindow/TForm1.h"
#include "schema/FieldSchema.h"
#include "schema/FormCatalogue.h"
#include "schema/TypeCodes.h"

namespace tbdm::desktop {

namespace {

// A row keeps the core's exact bytes beside the text it shows.
constexpr int kLabelRole = Qt::UserRole;
// Holds the field's type code, which ShowTypeHint looks up and Rows hands back.
constexpr int kTypeCodeRole = Qt::UserRole + 1;

const char* const kHeaderAfterLoad = "CHECK ALL FIELDS FOR WHICH YOU WILL BE SUPPLYING DATA";

// A role that holds nothing gives an empty string.
std::string BytesOf(const QTreeWidgetItem& row, int role)
{
    return row.data(0, role).toByteArray().toStdString();
}

QTreeWidgetItem* NewFieldRow(const Field& field)
{
    auto* row = new QTreeWidgetItem;
    // The shown text is decoded, while the two roles keep the exact bytes, so Rows returns the
    // core's label rather than a re-encoding of the shown text.
    row->setText(0, DecodeWindows1252(field.label));
    row->setData(0, kLabelRole, QByteArray::fromStdString(field.label));
    row->setData(0, kTypeCodeRole, QByteArray::fromStdString(field.typeCode));
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // Setting a state, even unchecked, is what makes the tick box appear.
    row->setCheckState(0, Qt::Unchecked);
    return row;
}

} // namespace

void TForm1::LoadFieldList()
{
    lvDestination->setHeaderLabels({QString::fromLatin1(kHeaderAfterLoad)});
    // The form is chosen by the selector's position, not by its typed text.
    const std::vector<Field> fields = LoadFields(SelectorPositionToFormNumber(coForm->currentIndex()));
    // Clearing first leaves only the new form's fields; running the tick handler per row leaves
    // the hint cleared and Display disabled after a load, since every new row is unticked.
    lvDestination->clear();
    for (const Field& field : fields) {
        QTreeWidgetItem* row = NewFieldRow(field);
        lvDestination->addTopLevelItem(row);
        // A new row's empty tick box counts as a tick change.
        lvDestinationCheckStateChange(row);
    }
}

std::vector<FieldRow> TForm1::Rows() const
{
    std::vector<FieldRow> rows;
    rows.reserve(static_cast<std::size_t>(lvDestination->topLevelItemCount()));
    for (int i = 0; i < lvDestination->topLevelItemCount(); ++i) {
        const QTreeWidgetItem& row = *lvDestination->topLevelItem(i);
        rows.push_back(
            {BytesOf(row, kLabelRole), BytesOf(row, kTypeCodeRole), row.checkState(0) == Qt::Checked});
    }
    return rows;
}

void TForm1::SetRowTicked(int row, bool ticked)
{
    // A row number outside the list finds no item and is ignored.
    if (QTreeWidgetItem* item = lvDestination->topLevelItem(row))
        item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

int TForm1::CountTickedFields() const
{
    int ticked = 0;
    for (int i = 0; i < lvDestination->topLevelItemCount(); ++i) {
        if (lvDestination->topLevelItem(i)->checkState(0) == Qt::Checked)
            ++ticked;
    }
    return ticked;
}

// Looks the row up by number; a number outside the list shows nothing.
void TForm1::ShowTypeHint(int row)
{
    if (const QTreeWidgetItem* item = lvDestination->topLevelItem(row))
        ShowTypeHint(*item);
}

void TForm1::ShowTypeHint(const QTreeWidgetItem& row)
{
    // Cleared first so that a type code with no hint leaves the label empty instead of keeping the
    // previous row's hint.
    TypeStatus->clear();
    if (const auto hint = TypeCodeHint(BytesOf(row, kTypeCodeRole)))
        TypeStatus->setText(DecodeWindows1252(*hint));
}

// Rows change only by their tick box once they are in the list, so every item change is one.
void TForm1::lvDestinationCheckStateChange(QTreeWidgetItem* row)
{
    if (row->checkState(0) == Qt::Checked) {
        ShowTypeHint(*row);
        lvDestination->setCurrentItem(row);
    } else {
        TypeStatus->clear();
    }
    // Recounted over every row on each change, so unticking the last ticked row disables Display.
    bDisplay->setEnabled(CountTickedFields() > 0);
}

void TForm1::lvDestinationSelectItem(QTreeWidgetItem* row, bool /*selected*/)
{
    ShowTypeHint(*row);
}

void TForm1::ReportSelectionChange(const QItemSelection& rows, bool selected)
{
    // The list has one column, so each index stands for one row; rows being deselected show their
    // hint as well, and the last one reported stays in the label.
    for (const QModelIndex& index : rows.indexes()) {
        if (QTreeWidgetItem* row = lvDestination->topLevelItem(index.row()))
            lvDestinationSelectItem(row, selected);
    }
}

} // namespace tbdm::desktop
