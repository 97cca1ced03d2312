#include "screens/gridtitles.h"

#include "data/recordmodel.h"
#include "data/recordset.h"

namespace ui {

GridTitles::GridTitles(data::RecordModel *model, const QHash<QString, QString> &titles, QObject *parent)
    : QIdentityProxyModel(parent), m_model(model), m_titles(titles)
{
    setSourceModel(model);
}

QVariant GridTitles::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        const QStringList &names = m_model->recordSet().columnNames();
        if (section >= 0 && section < names.size()) {
            const auto it = m_titles.constFind(names.at(section));
            if (it != m_titles.constEnd())
                return *it;
        }
    }
    return QIdentityProxyModel::headerData(section, orientation, role);
}

} // namespace ui
