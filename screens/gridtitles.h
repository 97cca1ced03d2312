#pragma once
// A grid's own column titles over a shared RecordModel: the query screen and
// its modify screen show one result under different titles.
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

private:
    data::RecordModel *m_model;
    QHash<QString, QString> m_titles;
};

} // namespace ui
