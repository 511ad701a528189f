#pragma once

#include <functional>

#include <QStringList>
#include <QStyledItemDelegate>

namespace tbdm::desktop {

// The field column of the mapping table: a drop-down of the field choices, opened by F2, a
// double click or a letter typed on the cell. What a person chooses is handed on as the
// choice's index; the table is not written, since the session decides what it then shows.
class FieldChoiceDelegate final : public QStyledItemDelegate {
public:
    // chosen(row, choice): choice 0 is "(ignore)", choice i + 1 the form's field i.
    FieldChoiceDelegate(std::function<void(int, int)> chosen, QObject* parent);

    void SetChoices(QStringList choices)
    {
        m_choices = std::move(choices);
    }
    QString Choice(int choice) const
    {
        return m_choices.value(choice);
    }

    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    std::function<void(int, int)> m_chosen;
    QStringList m_choices;
};

// The item role that holds a mapping row's choice index.
inline constexpr int kChoiceRole = Qt::UserRole + 1;

} // namespace tbdm::desktop
