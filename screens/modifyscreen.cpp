/*
 * Builds a form of mapped boxes over one row of a RecordModel above a grid of the whole result.
 * The edited row is stored either through the model, by a mapper submit, or through the module's
 * rowStore rule. A QDataWidgetMapper with manual submit carries the row into the boxes, and its
 * delegate writes a field back only when the text differs. Both moving to another grid row and
 * pressing the modify button after its question go through submitRow, which checks the boxes for
 * control characters first. When storing fails, the grid is moved back to the row the mapper still
 * shows.
 */
#include "screens/modifyscreen.h"

#include "data/recordmodel.h"
#include "screens/enterkeys.h"
#include "screens/inputchecks.h"
#include "screens/messages.h"
#include "screens/screenparts.h"

#include <QDataWidgetMapper>
#include <QGridLayout>
#include <QGroupBox>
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
    // Only line boxes and memos are filled; any other kind of editor is left as it is.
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
        // The comparison is against the EditRole text, so typing "5" over a stored 5 does not
        // reach setData.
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
    // With ManualSubmit, box edits reach the model only when submitRow calls submit, not when a
    // box loses focus.
    m_mapper->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    int r = 0, c = 0;
    // A group's fields lie in a frame of their own across the whole width.
    QGridLayout *placeIn = form;
    QString group;
    int formRow = 0;
    for (const ModifyField &f : def.fields) {
        if (f.group != group) {
            if (placeIn == form)
                formRow = r + (c > 0 ? 1 : 0); // the form's next free row
            group = f.group;
            c = 0;
            if (group.isEmpty()) {
                placeIn = form;
                r = formRow;
            } else {
                auto *frame = new QGroupBox(group, this);
                placeIn = new QGridLayout(frame);
                placeIn->setHorizontalSpacing(6);
                placeIn->setVerticalSpacing(4);
                for (int i = 0; i < def.fieldsPerRow; ++i)
                    placeIn->setColumnStretch(i * 2 + 1, 1);
                // The frame spans every label and box column: fieldsPerRow = 2 gives a span of 4.
                form->addWidget(frame, formRow++, 0, 1, def.fieldsPerRow * 2);
                r = 0;
            }
        }
        QWidget *w = createInput(f.memo ? InputKind::Memo : InputKind::Line, f.control, {}, this);
        if (auto *line = qobject_cast<QLineEdit *>(w); line && f.readOnly)
            line->setReadOnly(true);
        if (f.memo) {
            w->setFixedHeight(w->fontMetrics().height() * 3 + 10);
            // A memo starts on a row of its own, so a half-filled row is closed first.
            if (c > 0) {
                ++r;
                c = 0;
            }
        }
        QLabel *label = createCaption(f.caption, f.label.isEmpty() ? f.control + QStringLiteral("Label") : f.label, w,
                                      def.navyCaptions ? CaptionColour::Navy : CaptionColour::Plain, this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        placeIn->addWidget(label, r, c * 2);
        // A memo takes its own box column plus every later pair: with fieldsPerRow = 2 it spans 3
        // columns, starting at column 1.
        const int span = f.memo ? def.fieldsPerRow * 2 - 1 : 1;
        placeIn->addWidget(w, r, c * 2 + 1, 1, span);
        // Setting c to fieldsPerRow for a memo forces the wrap below, so the next field starts on
        // a fresh row.
        c = f.memo ? def.fieldsPerRow : c + 1;
        if (c >= def.fieldsPerRow) {
            c = 0;
            ++r;
        }
        // A field without a model column is shown but not mapped; rowShown can still fill such a
        // box through unboundTexts.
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

    // This is connected before the first setCurrentIndex below, so m_shownTexts is taken for the
    // first row shown as well.
    if (m_def.rowStore.store)
        connect(m_mapper, &QDataWidgetMapper::currentIndexChanged, this, &ModifyScreen::rowShown);
    // A negative row asks for the first row. A row past the end leaves the mapper on no row, which
    // submitRow and storeEdits treat as an empty result.
    if (row < 0 && m_model->rowCount() > 0)
        row = 0;
    if (row >= 0 && row < m_model->rowCount()) {
        m_mapper->setCurrentIndex(row);
        makeRowCurrent(m_grid, row);
    }
    // This is connected last, so the first makeRowCurrent above does not reach rowChanged.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &ModifyScreen::rowChanged);
}

QWidget *ModifyScreen::field(const QString &control) const { return findChild<QWidget *>(control); }

int ModifyScreen::currentRow() const { return m_mapper->currentIndex(); }

RowStore::Texts ModifyScreen::storedTexts(int row) const
{
    RowStore::Texts stored;
    const data::RecordSet &rows = m_model->recordSet();
    for (const QString &column : rows.columnNames())
        stored.insert(column, rows.text(row, column));
    return stored;
}

RowStore::Texts ModifyScreen::boxTexts() const
{
    RowStore::Texts boxes;
    for (const ModifyField &f : m_def.fields)
        boxes.insert(f.column.isEmpty() ? f.control : f.column, inputText(field(f.control)));
    return boxes;
}

void ModifyScreen::rowShown(int row)
{
    if (row < 0)
        return;
    if (m_def.rowStore.unboundTexts) {
        const RowStore::Texts unbound = m_def.rowStore.unboundTexts(storedTexts(row));
        for (auto it = unbound.begin(); it != unbound.end(); ++it)
            if (auto *e = qobject_cast<QLineEdit *>(field(it.key())))
                e->setText(it.value());
    }
    // The snapshot is taken after the unbound boxes are filled, so storeByRule sees a change only
    // when the operator typed one.
    m_shownTexts = boxTexts();
}

bool ModifyScreen::storeByRule()
{
    const int row = m_mapper->currentIndex();
    const RowStore::Texts boxes = boxTexts();
    if (boxes == m_shownTexts)
        return true; // nothing changed: nothing to write
    QString refusal;
    // A DbError from the rule is shown by guarded and ends the store with false. A returned
    // refusal text is shown as an information box instead.
    if (!guarded(this, [&] {
            refusal = m_def.rowStore.store(*m_model->recordSet().database(), m_model->recordSet().rowid(row), storedTexts(row), boxes);
        }))
        return false;
    if (!refusal.isEmpty()) {
        inform(this, refusal, QStringLiteral("错误提示"));
        return false;
    }
    // The rule may have changed other rows of the result too: it is read again.
    m_model->refresh();
    // The refreshed result may have fewer rows: with row 5 and 3 rows left, the mapper goes to row
    // 2; with no rows left it gets -1.
    m_mapper->setCurrentIndex(std::min(row, m_model->rowCount() - 1));
    return true;
}

bool ModifyScreen::hasUnsavedInput() const
{
    const int row = m_mapper->currentIndex();
    if (row < 0)
        return false;
    for (const ModifyField &f : m_def.fields) {
        const int column = modelColumn(m_model, f.column);
        // Only mapped boxes count here; an unbound box never makes the input unsaved.
        if (column >= 0 && inputText(field(f.control)) != m_model->index(row, column).data(Qt::EditRole).toString())
            return true;
    }
    return false;
}

bool ModifyScreen::submitRow()
{
    if (m_mapper->currentIndex() < 0)
        return true; // an empty result has nothing to store
    if (!boxesAcceptable(this))
        return false;
    if (m_def.rowStore.store)
        return storeByRule();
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
    // m_movingBack keeps the move back below from running this slot again. A row that the mapper
    // already shows needs no work.
    if (m_movingBack || !current.isValid() || current.row() == m_mapper->currentIndex())
        return;
    // An invalid previous index means no row was shown, so there is nothing to submit.
    if (previous.isValid() && !submitRow()) {
        m_movingBack = true;
        makeRowCurrent(m_grid, m_mapper->currentIndex());
        m_movingBack = false;
        return;
    }
    m_mapper->setCurrentIndex(current.row());
    makeRowCurrent(m_grid, current.row()); // a rule's store reads the result again, which forgets the current row
}

void ModifyScreen::storeEdits()
{
    if (m_mapper->currentIndex() < 0) {
        inform(this, QStringLiteral("没有可修改的记录！"), QStringLiteral("修改提示"));
        return;
    }
    if (!confirm(this, m_def.question, QStringLiteral("确认")))
        return;
    if (!submitRow())
        return;
    // After a rule's store the result may be empty, leaving the mapper at -1, so the grid is moved
    // only when a row remains.
    if (m_mapper->currentIndex() >= 0)
        makeRowCurrent(m_grid, m_mapper->currentIndex());
    inform(this, m_def.successText, QStringLiteral("成功提示"));
}

} // namespace ui
