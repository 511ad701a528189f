/*
 * A combo-box editor for the mapping table's field column: it reads the current choice from
 * kChoiceRole and reports a new one through a callback instead of writing to the model.
 */
#include "desktop/import/FieldChoiceDelegate.h"

#include <QComboBox>

namespace tbdm::desktop {

FieldChoiceDelegate::FieldChoiceDelegate(std::function<void(int, int)> chosen, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_chosen(std::move(chosen))
{
}

QWidget* FieldChoiceDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem& /*option*/, const QModelIndex& /*index*/) const
{
    auto* editor = new QComboBox(parent);
    // The list is whatever SetChoices last set when the editor is made.
    editor->addItems(m_choices);
    // A form has up to a hundred fields: a long list, searched by typing.
    editor->setMaxVisibleItems(20);
    editor->setAccessibleName(QStringLiteral("Field"));
    editor->setAccessibleDescription(QStringLiteral("The field of the form this column goes to"));
    return editor;
}

void FieldChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // An absent role value reads as 0, the first choice.
    static_cast<QComboBox*>(editor)->setCurrentIndex(index.data(kChoiceRole).toInt());
}

void FieldChoiceDelegate::setModelData(
    QWidget* editor, QAbstractItemModel* /*model*/, const QModelIndex& index) const
{
    const int choice = static_cast<QComboBox*>(editor)->currentIndex();
    // Nothing is reported when the combo has no selection (-1) or the choice is unchanged, so
    // closing the editor without a change does nothing.
    if (choice >= 0 && choice != index.data(kChoiceRole).toInt())
        m_chosen(index.row(), choice);
}

} // namespace tbdm::desktop
