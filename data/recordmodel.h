#pragma once
// A table model over a RecordSet for the grids. Rows are fetched from the
// record set page by page as the view asks for them. An editable model keeps
// the operator's changes to one row and stores them when the operator leaves
// that row (or when submit() is called); a refused store keeps the row's
// changes unsaved and reports the reason through writeFailed.
#include "data/recordset.h"

#include <QAbstractTableModel>

class QTimer;

namespace data {

class RecordModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordModel(QObject *parent = nullptr);

    // Shows a new record set (the model takes it over).
    void setRecordSet(RecordSet set);
    RecordSet &recordSet() { return m_set; }
    const RecordSet &recordSet() const { return m_set; }
    // Reads the record set's statement again.
    void refresh();

    // In steps, the model shows the rows a table set in stored order has read
    // so far and reads the rest in short steps while the program is idle: a
    // million rows show their first page at once. allRowsLoaded() tells when
    // every row is in. Set before the record set.
    void setLoadInSteps(bool inSteps) { m_inSteps = inSteps; }
    bool allRowsShown() const { return !m_inSteps || (m_set.allLoaded() && m_shown == m_set.loadedRows()); }

    void setEditable(bool editable) { m_editable = editable; }
    bool isEditable() const { return m_editable; }
    // Column captions in place of the column names (by column name).
    void setCaptions(const QHash<QString, QString> &captions) { m_captions = captions; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // Stores the pending row; false (and writeFailed) when the store refused it.
    bool submit() override;
    void revert() override;
    bool hasPendingRow() const { return m_pendingRow >= 0; }
    int pendingRow() const { return m_pendingRow; }

    // Deletes one row by its rowid; true when a row was deleted.
    bool removeRecord(int row);
    // Appends a row to the table; returns its index. Throws DbError (from the
    // store) before the model changes, so a refused row leaves no trace.
    int insertRecord(const QVariantMap &values);

signals:
    void writeFailed(const QString &message, const QString &reason);
    // Reading the further rows failed; the rows shown so far stay.
    void readFailed(const QString &message, const QString &reason);
    void allRowsLoaded();

private:
    // Starts the idle reading, or tells that every row is in.
    void startLoading();
    // One idle step: reads rowids for a few milliseconds and shows them.
    void loadStep();
    // Announces the rows the record set has read beyond those shown.
    void showLoadedRows();
    bool loadGuarded(int rows);

    RecordSet m_set;
    bool m_inSteps = false;
    bool m_loadFailed = false;
    int m_shown = 0;
    QTimer *m_loader;
    bool m_editable = false;
    QHash<QString, QString> m_captions;
    int m_pendingRow = -1;
    QVariantMap m_pending;
};

} // namespace data
