#include "desktop/problems/ProblemsModel.h"

namespace tbdm::desktop {

using app::kProblemColumnCount;
using app::ProblemColumn;
using app::ProblemsTable;
using app::SortOrder;

namespace {

bool IsNumberColumn(ProblemColumn column)
{
    return column == ProblemColumn::Record || column == ProblemColumn::Field || column == ProblemColumn::Line;
}

} // namespace

ProblemsModel::ProblemsModel(ProblemsTable& table, QObject* parent)
    : QAbstractTableModel(parent)
    , m_table(table)
{
}

int ProblemsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_table.RowCount());
}

int ProblemsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(kProblemColumnCount);
}

QVariant ProblemsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const auto column = static_cast<ProblemColumn>(index.column());
    if (role == Qt::DisplayRole)
        return QString::fromStdString(m_table.Cell(static_cast<std::size_t>(index.row()), column));
    if (role == Qt::TextAlignmentRole && IsNumberColumn(column))
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    return {};
}

QVariant ProblemsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= static_cast<int>(kProblemColumnCount))
        return {};
    const std::string_view title = ProblemColumnTitle(static_cast<ProblemColumn>(section));
    return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
}

void ProblemsModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= static_cast<int>(kProblemColumnCount))
        return;
    emit layoutAboutToBeChanged();
    m_table.Sort(static_cast<ProblemColumn>(column),
        order == Qt::AscendingOrder ? SortOrder::Ascending : SortOrder::Descending);
    emit layoutChanged();
}

} // namespace tbdm::desktop
