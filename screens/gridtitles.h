#pragma once
// A grid's own column titles over a shared RecordModel: the query screen and
// its modify screen show one result under different titles. The grid also
// marks the row whose changes are not stored yet.
#include <QHash>
#include <QIdentityProxyModel>

namespace data {
class RecordModel;
}

namespace ui {

class GridTitles : public QIdentityProxyModel {
public:
    // titles: by the model's column name; other columns keep the model's titles.
    GridTitles(data::RecordModel *model, const QHash<QString, QString> &titles, QObject *parent);
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // A closed cell editor does not store its row: the row is stored when the
    // operator leaves it (or a button stores it), so Escape can still undo it.
    bool submit() override { return true; }

private:
    data::RecordModel *m_model;
    QHash<QString, QString> m_titles;
};

} // namespace ui
