#include "data/recordmodel.h"

#include "data/schema.h"

namespace data {

RecordModel::RecordModel(QObject *parent) : QAbstractTableModel(parent) {}

void RecordModel::setRecordSet(RecordSet set)
{
    beginResetModel();
    m_set = std::move(set);
    m_pendingRow = -1;
    m_pending.clear();
    endResetModel();
}

void RecordModel::refresh()
{
    beginResetModel();
    m_pendingRow = -1;
    m_pending.clear();
    m_set.requery();
    endResetModel();
}

int RecordModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_set.size(); }
int RecordModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_set.columnCount(); }

QVariant RecordModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QString column = m_set.columnNames().value(index.column());
    if (index.row() == m_pendingRow) {
        for (auto it = m_pending.begin(); it != m_pending.end(); ++it)
            if (it.key().compare(column, Qt::CaseInsensitive) == 0)
                return displayText(it.value());
    }
    return displayText(m_set.value(index.row(), index.column()));
}

QVariant RecordModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    const QString name = m_set.columnNames().value(section);
    return m_captions.value(name, name);
}

Qt::ItemFlags RecordModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && m_editable && m_set.isTable())
        f |= Qt::ItemIsEditable;
    return f;
}

bool RecordModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !m_editable || !m_set.isTable())
        return false;
    if (m_pendingRow >= 0 && m_pendingRow != index.row() && !submit())
        return false;
    m_pendingRow = index.row();
    m_pending.insert(m_set.columnNames().value(index.column()), value);
    emit dataChanged(index, index);
    return true;
}

bool RecordModel::submit()
{
    if (m_pendingRow < 0)
        return true;
    try {
        m_set.update(m_pendingRow, m_pending);
    } catch (const DbError &e) {
        emit writeFailed(e.userMessage(), e.reason());
        return false;
    }
    const int row = m_pendingRow;
    m_pendingRow = -1;
    m_pending.clear();
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    return true;
}

void RecordModel::revert()
{
    if (m_pendingRow < 0)
        return;
    const int row = m_pendingRow;
    m_pendingRow = -1;
    m_pending.clear();
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

bool RecordModel::removeRecord(int row)
{
    if (row < 0 || row >= m_set.size())
        return false;
    if (row == m_pendingRow)
        revert();
    m_set.deleteStored(row); // throws before the model changes
    beginRemoveRows({}, row, row);
    m_set.forget(row);
    if (m_pendingRow > row)
        --m_pendingRow;
    endRemoveRows();
    return true;
}

int RecordModel::insertRecord(const QVariantMap &values)
{
    // Insert into a copy first: the model may only announce the row once the
    // store has taken it.
    RecordSet grown = m_set;
    const int row = grown.insert(values);
    beginInsertRows({}, row, row);
    m_set = std::move(grown);
    endInsertRows();
    return row;
}

} // namespace data
