#include "screens/gridediting.h"

#include "data/recordmodel.h"
#include "screens/messages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>

namespace ui {

namespace {

// Enter opens the current cell; Escape undoes the row not yet stored.
class PurposeKeys : public QObject {
public:
    PurposeKeys(QTableView *grid, data::RecordModel *model) : QObject(grid), m_grid(grid), m_model(model) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // With a cell editor open the keys are the editor's (those it leaves come here too).
        if (event->type() != QEvent::KeyPress || QApplication::focusWidget() != m_grid)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_grid->currentIndex().isValid()) {
            m_grid->edit(m_grid->currentIndex());
            return true;
        }
        if (key == Qt::Key_Escape && m_model->hasPendingRow()) {
            m_model->revert();
            return true;
        }
        return false;
    }

private:
    QTableView *m_grid;
    data::RecordModel *m_model;
};

// Hands a cell's text to the model only when the check lets it through.
class CheckedDelegate : public QStyledItemDelegate {
public:
    CheckedDelegate(QTableView *grid, data::RecordModel *model, CellCheck check)
        : QStyledItemDelegate(grid), m_grid(grid), m_model(model), m_check(std::move(check))
    {
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // The message box takes the focus from the editor, which would hand the text in again.
        if (m_telling)
            return;
        if (const auto *edit = qobject_cast<const QLineEdit *>(editor)) {
            const QString field = m_model->recordSet().columnNames().value(index.column());
            const QString refusal = m_check(field, edit->text());
            if (!refusal.isEmpty()) {
                m_telling = true;
                inform(m_grid, refusal, QStringLiteral("错误提示"));
                m_telling = false;
                return; // the cell keeps its value
            }
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    QTableView *m_grid;
    data::RecordModel *m_model;
    CellCheck m_check;
    mutable bool m_telling = false;
};

} // namespace

void editOnPurpose(QTableView *grid, data::RecordModel *model)
{
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    grid->installEventFilter(new PurposeKeys(grid, model));
}

void checkCells(QTableView *grid, data::RecordModel *model, CellCheck check)
{
    grid->setItemDelegate(new CheckedDelegate(grid, model, std::move(check)));
}

} // namespace ui
