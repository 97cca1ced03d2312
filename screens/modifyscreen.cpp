#include "screens/modifyscreen.h"

#include "data/recordmodel.h"
#include "screens/enterkeys.h"
#include "screens/messages.h"
#include "screens/screenparts.h"

#include <QDataWidgetMapper>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

namespace {

// Hands a field to the row only when the operator changed it, so that a row
// without edits is not written at all.
class ChangedFieldsDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto *e = qobject_cast<QLineEdit *>(editor))
            e->setText(text);
        else if (auto *m = qobject_cast<QPlainTextEdit *>(editor))
            m->setPlainText(text);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        const QString text = inputText(editor);
        if (text != index.data(Qt::EditRole).toString())
            model->setData(index, text);
    }
};

} // namespace

ModifyScreen::ModifyScreen(ModifyDef definition, data::RecordModel *result, int row, QWidget *parent)
    : ScreenDialog({.className = definition.className, .caption = definition.caption, .clientSize = definition.clientSize,
                    .fade = Fade::None},
                   parent),
      m_def(std::move(definition)), m_model(result), m_mapper(new QDataWidgetMapper(this))
{
    const ModifyDef &def = m_def;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    auto *form = new QGridLayout;
    form->setHorizontalSpacing(6);
    form->setVerticalSpacing(4);
    m_mapper->setModel(m_model);
    m_mapper->setItemDelegate(new ChangedFieldsDelegate(m_mapper));
    m_mapper->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    int r = 0, c = 0;
    for (const ModifyField &f : def.fields) {
        QWidget *w = createInput(f.memo ? InputKind::Memo : InputKind::Line, f.control, {}, this);
        if (f.memo) {
            w->setFixedHeight(w->fontMetrics().height() * 3 + 10);
            if (c > 0) {
                ++r;
                c = 0;
            }
        }
        QLabel *label = createCaption(f.caption, f.label.isEmpty() ? f.control + QStringLiteral("Label") : f.label, w,
                                      def.navyCaptions ? CaptionColour::Navy : CaptionColour::Plain, this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form->addWidget(label, r, c * 2);
        const int span = f.memo ? def.fieldsPerRow * 2 - 1 : 1;
        form->addWidget(w, r, c * 2 + 1, 1, span);
        c = f.memo ? def.fieldsPerRow : c + 1;
        if (c >= def.fieldsPerRow) {
            c = 0;
            ++r;
        }
        const int column = modelColumn(m_model, f.column);
        if (column >= 0)
            m_mapper->addMapping(w, column);
    }
    for (int i = 0; i < def.fieldsPerRow; ++i)
        form->setColumnStretch(i * 2 + 1, 1);
    outer->addLayout(form);

    m_grid = createGrid(m_model, m_model->recordSet().table(), def.grid, this);
    outer->addWidget(m_grid, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *modify = new QPushButton(def.modifyCaption, this);
    modify->setObjectName(QStringLiteral("Button1"));
    auto *exit = new QPushButton(def.exitCaption, this);
    exit->setObjectName(QStringLiteral("Button2"));
    buttons->addWidget(modify);
    buttons->addWidget(exit);
    buttons->addStretch(1);
    outer->addLayout(buttons);
    QList<QWidget *> boxes;
    for (const ModifyField &f : def.fields)
        boxes << field(f.control);
    enterMovesToNextBox(boxes, modify);
    connect(modify, &QPushButton::clicked, this, &ModifyScreen::storeEdits);
    connect(exit, &QPushButton::clicked, this, &ModifyScreen::reject);

    if (row < 0 && m_model->rowCount() > 0)
        row = 0;
    if (row >= 0 && row < m_model->rowCount()) {
        m_mapper->setCurrentIndex(row);
        makeRowCurrent(m_grid, row);
    }
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &ModifyScreen::rowChanged);
}

QWidget *ModifyScreen::field(const QString &control) const { return findChild<QWidget *>(control); }

int ModifyScreen::currentRow() const { return m_mapper->currentIndex(); }

bool ModifyScreen::hasUnsavedInput() const
{
    const int row = m_mapper->currentIndex();
    if (row < 0)
        return false;
    for (const ModifyField &f : m_def.fields) {
        const int column = modelColumn(m_model, f.column);
        if (column >= 0 && inputText(field(f.control)) != m_model->index(row, column).data(Qt::EditRole).toString())
            return true;
    }
    return false;
}

bool ModifyScreen::submitRow()
{
    if (m_mapper->currentIndex() < 0)
        return true; // an empty result has nothing to store
    if (m_mapper->submit())
        return true;
    // The store refused the row (its reason is on screen): nothing of it is
    // kept in the result, the fields keep what the operator typed.
    QHash<QWidget *, QString> typed;
    for (const ModifyField &f : m_def.fields)
        if (QWidget *w = field(f.control))
            typed.insert(w, inputText(w));
    m_model->revert(); // the mapper reloads the fields from the row here
    for (auto it = typed.begin(); it != typed.end(); ++it) {
        if (auto *e = qobject_cast<QLineEdit *>(it.key()))
            e->setText(it.value());
        else if (auto *m = qobject_cast<QPlainTextEdit *>(it.key()))
            m->setPlainText(it.value());
    }
    return false;
}

void ModifyScreen::rowChanged(const QModelIndex &current, const QModelIndex &previous)
{
    if (m_movingBack || !current.isValid() || current.row() == m_mapper->currentIndex())
        return;
    if (previous.isValid() && !submitRow()) {
        m_movingBack = true;
        makeRowCurrent(m_grid, m_mapper->currentIndex());
        m_movingBack = false;
        return;
    }
    m_mapper->setCurrentIndex(current.row());
}

void ModifyScreen::storeEdits()
{
    if (!confirm(this, m_def.question, QStringLiteral("确认")))
        return;
    if (submitRow())
        inform(this, m_def.successText, QStringLiteral("成功提示"));
}

} // namespace ui
