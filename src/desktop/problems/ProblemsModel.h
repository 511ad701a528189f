#pragma once

#include <QAbstractTableModel>

#include "app/report/ProblemsTable.h"

namespace tbdm::desktop {

// The problems table as Qt's views read it; sorting is the table's own.
class ProblemsModel final : public QAbstractTableModel {
public:
    ProblemsModel(app::ProblemsTable& table, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    app::ProblemsTable& m_table;
};

} // namespace tbdm::desktop
