/*
 * Shows a RecordSet to Qt views and, in step mode, reveals its rows gradually: a zero-interval
 * timer calls loadStep, which reads batches of rowids for a short time and then announces the new
 * rows. Edits collect in m_pending for the one row m_pendingRow, and data() shows them over the
 * stored values until submit() writes them through RecordSet::update or revert() drops them. Call
 * setLoadInSteps before setRecordSet or refresh, because startLoading checks it.
 */
#include "data/recordmodel.h"

#include "data/schema.h"

#include <QElapsedTimer>
#include <QTimer>

namespace data {

namespace {
// An idle step reads for about this long, so typing and scrolling stay smooth.
constexpr int kStepMilliseconds = 15;
// The number of rowids asked for in each read. A step keeps reading until its time is used up or
// every rowid is in.
constexpr int kRowsPerRead = 4096;
} // namespace

RecordModel::RecordModel(QObject *parent) : QAbstractTableModel(parent), m_loader(new QTimer(this))
{
    // An interval of 0 fires whenever the event loop is otherwise idle, so each step runs between
    // user events.
    m_loader->setInterval(0);
    connect(m_loader, &QTimer::timeout, this, &RecordModel::loadStep);
}

void RecordModel::setRecordSet(RecordSet set)
{
    // The timer is stopped first so that no step of the old set runs while the model is reset.
    m_loader->stop();
    beginResetModel();
    m_set = std::move(set);
    m_pendingRow = -1;
    m_pending.clear();
    // Rows that the set read when it opened show at once; in step mode, loadStep brings in the
    // rest.
    m_shown = m_set.loadedRows();
    m_loadFailed = false;
    endResetModel();
    startLoading();
}

void RecordModel::refresh()
{
    m_loader->stop();
    beginResetModel();
    m_pendingRow = -1;
    m_pending.clear();
    m_set.requery();
    m_shown = m_set.loadedRows();
    m_loadFailed = false;
    endResetModel();
    startLoading();
}

void RecordModel::startLoading()
{
    if (!m_inSteps)
        return;
    if (m_set.allLoaded())
        emit allRowsLoaded();
    else
        m_loader->start();
}

bool RecordModel::loadGuarded(int rows)
{
    try {
        m_set.loadMore(rows);
        return true;
    } catch (const DbError &e) {
        m_loadFailed = true;
        m_loader->stop();
        emit readFailed(e.userMessage(), e.reason());
        return false;
    }
}

void RecordModel::loadStep()
{
    QElapsedTimer clock;
    clock.start();
    // A read that fails ends the step; loadGuarded has already stopped the timer.
    while (!m_set.allLoaded() && clock.elapsed() < kStepMilliseconds)
        if (!loadGuarded(kRowsPerRead))
            break;
    showLoadedRows();
}

void RecordModel::showLoadedRows()
{
    const int loaded = m_set.loadedRows();
    if (loaded > m_shown) {
        beginInsertRows({}, m_shown, loaded - 1);
        m_shown = loaded;
        endInsertRows();
    }
    // The isActive test stops allRowsLoaded from firing twice. startLoading emits it without
    // starting the timer when the set was already complete, and a failed read stops the timer.
    if (m_set.allLoaded() && m_loader->isActive()) {
        m_loader->stop();
        emit allRowsLoaded();
    }
}

int RecordModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // Outside step mode the count comes from size(), which reads every rowid of a table set.
    return m_inSteps ? m_shown : m_set.size();
}
int RecordModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_set.columnCount(); }

QVariant RecordModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QString column = m_set.columnNames().value(index.column());
    // Unsaved edits of the pending row replace the stored cell. Column names match without regard
    // to case.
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
    // Moving to another row stores the pending row first. If the store refuses, this edit is
    // rejected and the earlier row keeps its unsaved changes.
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
    if (row < 0 || row >= rowCount())
        return false;
    // Unsaved edits of the row being deleted are dropped first.
    if (row == m_pendingRow)
        revert();
    m_set.deleteStored(row); // throws before the model changes
    beginRemoveRows({}, row, row);
    m_set.forget(row);
    if (m_inSteps)
        --m_shown;
    // A pending row below the removed one moves up one place, so its edits stay with the same
    // record.
    if (m_pendingRow > row)
        --m_pendingRow;
    endRemoveRows();
    return true;
}

int RecordModel::insertRecord(const QVariantMap &values)
{
    // Insert into a copy first: the model may only announce the row once the
    // store has taken it.
    // The set reads every rowid before it appends: rows not shown yet arrive with the new one.
    RecordSet grown = m_set;
    const int row = grown.insert(values);
    // rowCount() still gives the count from before the insert, and insert read every rowid. So
    // this range announces the rows not yet shown together with the new one: with 8192 of 20000
    // rows shown, row is 20000 and rows 8192 to 20000 are announced.
    beginInsertRows({}, rowCount(), row);
    m_set = std::move(grown);
    if (m_inSteps)
        m_shown = m_set.loadedRows();
    endInsertRows();
    // Every rowid is in now, so idle reading ends and listeners learn that the table is complete.
    if (m_loader->isActive()) {
        m_loader->stop();
        emit allRowsLoaded();
    }
    return row;
}

} // namespace data
