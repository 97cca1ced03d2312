/*
 * Wraps a RecordModel in an identity proxy that swaps the horizontal header titles for the grid's
 * own titles, looked up by the model's column name. It also marks the model's pending row with a
 * "*" before its number, a tooltip and a tinted background. The mark depends on pendingRow, so the
 * constructor re-emits each source dataChanged as a vertical headerDataChanged for the same rows,
 * and the header repaints as the row gains or loses its changes.
 */
#include "screens/gridtitles.h"

#include "data/recordmodel.h"
#include "data/recordset.h"

#include <QColor>

namespace ui {

namespace {
const QColor kChangedRow(0xff, 0xe4, 0xc4);
}

GridTitles::GridTitles(data::RecordModel *model, const QHash<QString, QString> &titles, QObject *parent)
    : QIdentityProxyModel(parent), m_model(model), m_titles(titles)
{
    setSourceModel(model);
    // A row's mark comes and goes with its changes.
    connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from, const QModelIndex &to) {
        emit headerDataChanged(Qt::Vertical, from.row(), to.row());
    });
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
    // pendingRow is compared with the zero-based section, and the display adds one, so pending row
    // 2 is shown as "*3".
    if (orientation == Qt::Vertical && section == m_model->pendingRow()) {
        if (role == Qt::DisplayRole)
            return QStringLiteral("*%1").arg(section + 1);
        if (role == Qt::ToolTipRole)
            return QStringLiteral("本行已修改，尚未保存（Esc 撤销）");
    }
    return QIdentityProxyModel::headerData(section, orientation, role);
}

QVariant GridTitles::data(const QModelIndex &index, int role) const
{
    if (role == Qt::BackgroundRole && index.isValid() && index.row() == m_model->pendingRow())
        return kChangedRow;
    return QIdentityProxyModel::data(index, role);
}

} // namespace ui
