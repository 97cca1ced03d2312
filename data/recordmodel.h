#pragma once
// A table model over a RecordSet for the grids. Rows are fetched from the
// record set page by page as the view asks for them. An editable model keeps
// the operator's changes to one row and stores them when the operator leaves
// that row (or when submit() is called); a refused store keeps the row's
// changes unsaved and reports the reason through writeFailed.
#include "data/recordset.h"

#include <QAbstractTableModel>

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

private:
    RecordSet m_set;
    bool m_editable = false;
    QHash<QString, QString> m_captions;
    int m_pendingRow = -1;
    QVariantMap m_pending;
};

} // namespace data
