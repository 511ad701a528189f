#pragma once

#include <array>
#include <functional>

#include <QAbstractTableModel>
#include <QIcon>

#include "app/report/ProblemsTable.h"

class QStyle;

namespace tbdm::desktop {

// The problems table as Qt's views read it; sorting and filtering are the table's own. The
// severity cell carries the style's icon beside its name. Through a sort or a filter the
// current and chosen rows stay on their problems; a problem hidden by a filter leaves them.
class ProblemsModel final : public QAbstractTableModel {
public:
    ProblemsModel(app::ProblemsTable& table, const QStyle& style, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    void ShowSeverity(Severity severity, bool shown);
    // Another report in the table's place, every row shown in file order.
    void ShowReport(ProblemReport report);

private:
    app::ProblemsTable& m_table;
    std::array<QIcon, kSeverityCount> m_icons;

    // Runs a change of the table's rows, keeping every index a view holds on its problem.
    void ChangeRows(const std::function<void()>& change);
};

} // namespace tbdm::desktop
