/*
 * A Qt table model over a ProblemsTable that the caller owns, supplying its cells, severity icons,
 * tooltips and alignment. Sorting and severity filtering both run through ChangeRows. ChangeRows
 * keys each row by all its cells plus how many identical rows came before it, then moves every
 * persistent index to its row's new place. Views therefore keep the current and chosen rows on the
 * same problems. ShowReport replaces the whole table with a model reset.
 */
#include "desktop/problems/ProblemsModel.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/ui/SeverityIcon.h"

namespace tbdm::desktop {

using app::kProblemColumnCount;
using app::ProblemColumn;
using app::ProblemsTable;
using app::SortOrder;

namespace {

// These columns hold numbers: they are right-aligned and get no tooltip.
bool IsNumberColumn(ProblemColumn column)
{
    return column == ProblemColumn::Record || column == ProblemColumn::Field || column == ProblemColumn::Line;
}

// Every cell of a row: rows alike in all of them are the same to a person, and keep their
// order among themselves through a sort or a filter.
std::string RowKey(const ProblemsTable& table, std::size_t row)
{
    std::string key;
    // A separator ends each cell, so that the cells "1" and "23" give a different key from "12"
    // and "3".
    for (std::size_t column = 0; column < kProblemColumnCount; ++column)
        key += table.Cell(row, static_cast<ProblemColumn>(column)) + '\x1F';
    return key;
}

// Each row's key, and how many rows before it have the same key.
struct RowKeys {
    std::vector<std::string> keys;
    std::vector<std::size_t> occurrence;
};

RowKeys KeysOf(const ProblemsTable& table)
{
    RowKeys rows;
    std::unordered_map<std::string, std::size_t> seen;
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        rows.keys.push_back(RowKey(table, row));
        // The post-increment stores the count before this row, so three identical rows get 0, 1
        // and 2.
        rows.occurrence.push_back(seen[rows.keys.back()]++);
    }
    return rows;
}

} // namespace

ProblemsModel::ProblemsModel(ProblemsTable& table, const QStyle& style, QObject* parent)
    : QAbstractTableModel(parent)
    , m_table(table)
    , m_icons{SeverityIcon(style, Severity::Error), SeverityIcon(style, Severity::Warning),
          SeverityIcon(style, Severity::Notice)}
{
}

int ProblemsModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: an item under a valid parent has no children.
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
    const auto row = static_cast<std::size_t>(index.row());
    const auto column = static_cast<ProblemColumn>(index.column());
    if (role == Qt::DisplayRole)
        return QString::fromStdString(m_table.Cell(row, column));
    // Icons are picked by the severity's numeric value, in the order the constructor builds them.
    if (role == Qt::DecorationRole && column == ProblemColumn::Severity)
        return m_icons[static_cast<std::size_t>(m_table.RowSeverity(row))];
    // A long message or label is cut at the column's edge; the whole text shows on the row.
    if (role == Qt::ToolTipRole && !IsNumberColumn(column) && column != ProblemColumn::Severity)
        return QString::fromStdString(m_table.Cell(row, column));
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
    // Titles are UTF-8 views, which need not end in a terminator, so their size is passed along.
    return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
}

void ProblemsModel::ShowReport(ProblemReport report)
{
    beginResetModel();
    // Assigns into the referenced table, so the owner's table is replaced too; the reset drops
    // every persistent index.
    m_table = app::ProblemsTable(std::move(report));
    endResetModel();
}

void ProblemsModel::sort(int column, Qt::SortOrder order)
{
    // A column outside the table, such as -1 for no sorted column, leaves the rows in their
    // current order.
    if (column < 0 || column >= static_cast<int>(kProblemColumnCount))
        return;
    ChangeRows([&] {
        m_table.Sort(static_cast<ProblemColumn>(column),
            order == Qt::AscendingOrder ? SortOrder::Ascending : SortOrder::Descending);
    });
}

void ProblemsModel::ShowSeverity(Severity severity, bool shown)
{
    // Skipped when the severity is already in the asked state, so no layout change is raised.
    if (m_table.ShowsSeverity(severity) != shown)
        ChangeRows([&] { m_table.ShowSeverity(severity, shown); });
}

void ProblemsModel::ChangeRows(const std::function<void()>& change)
{
    // Raised before anything changes, so that views record the persistent indexes they hold.
    emit layoutAboutToBeChanged();
    // Taken before the change, because afterwards row numbers refer to the new order.
    const RowKeys before = KeysOf(m_table);
    change();
    std::unordered_map<std::string, std::vector<int>> after;
    for (std::size_t row = 0; row < m_table.RowCount(); ++row)
        after[RowKey(m_table, row)].push_back(static_cast<int>(row));

    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    for (const QModelIndex& index : from) {
        const auto row = static_cast<std::size_t>(index.row());
        const auto found = after.find(before.keys[row]);
        // The nth identical row before maps to the nth after: identical rows at 4 and 9, now at 2
        // and 3, send row 9 to 3. A row with no counterpart left, because a filter hid it, maps to
        // an invalid index and drops out of the selection.
        const bool shown = found != after.end() && before.occurrence[row] < found->second.size();
        to << (shown ? this->index(found->second[before.occurrence[row]], index.column()) : QModelIndex());
    }
    // Swapped before layoutChanged, so views read the new positions when they repaint.
    changePersistentIndexList(from, to);
    emit layoutChanged();
}

} // namespace tbdm::desktop
