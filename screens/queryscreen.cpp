/*
 * Builds a query dialog from a QueryDef: a kind combo box above a grid of condition inputs, a
 * result grid over an editable record model, and a row of buttons. Choosing a kind relabels
 * captions and enables only that kind's inputs. runQuery turns the kind's conditions into an
 * equality filter, reloads the model and reports the count. The modify screen edits through the
 * same model, and printResult hands its record set to the report printer. Modify and print stay
 * disabled until the query button is first pressed, and m_queried records whether a query has
 * succeeded.
 */
#include "screens/queryscreen.h"

#include "data/recordmodel.h"
#include "screens/messages.h"
#include "screens/modifyscreen.h"
#include "screens/screenparts.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

QueryScreen::QueryScreen(const QueryDef &def, const ScreenContext &context, QWidget *parent)
    : ScreenDialog(def.className, def.caption, def.clientSize, true, parent), m_def(def), m_db(*context.db),
      m_model(new data::RecordModel(this))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(6);

    auto *form = new QGridLayout;
    form->setHorizontalSpacing(6);
    form->setVerticalSpacing(4);
    m_kinds = new QComboBox(this);
    m_kinds->setObjectName(QStringLiteral("ComboBox1"));
    for (const QueryKind &k : def.kinds)
        m_kinds->addItem(k.text);
    // No kind is preselected, so the inputs stay disabled until the operator picks one.
    m_kinds->setCurrentIndex(-1);
    // Without a configured name the kind caption is numbered after the fields, e.g. three fields
    // give "Label4".
    const QString kindLabel = def.kindLabel.isEmpty() ? QStringLiteral("Label%1").arg(def.fields.size() + 1) : def.kindLabel;
    auto *kindCaption = createCaption(def.kindCaption, kindLabel, m_kinds, false, this);
    kindCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addWidget(kindCaption, 0, 0);
    form->addWidget(m_kinds, 0, 1);
    connect(m_kinds, &QComboBox::activated, this, &QueryScreen::pickKind);

    int i = 0;
    for (const ConditionField &f : def.fields) {
        QWidget *w = createInput(f.kind, f.control, f.items, this);
        QLabel *label = createCaption(f.caption, f.label, w, false, this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Fields fill the grid row by row below the kind row, two columns per field; with
        // fieldsPerRow 2, the field at i = 3 goes to row 2, label in column 2 and input in column
        // 3.
        const int row = 1 + i / def.fieldsPerRow, col = (i % def.fieldsPerRow) * 2;
        form->addWidget(label, row, col);
        form->addWidget(w, row, col + 1);
        // Every condition field starts disabled with its caption.
        w->setEnabled(false);
        label->setEnabled(false);
        m_fields.insert(f.control, w);
        m_labels.insert(f.label, label);
        ++i;
    }
    // Only the input columns (odd indexes) stretch, so captions keep their natural width.
    for (int c = 0; c < def.fieldsPerRow; ++c)
        form->setColumnStretch(c * 2 + 1, 1);
    outer->addLayout(form);

    // Fields with a source table get their item lists: an unfiltered list is filled once here, and
    // a filtered one is refilled whenever the combo box named by refillOn is activated. If that
    // control is not a combo box, no refill is connected.
    for (const ConditionField &f : def.fields) {
        if (f.source.table.isEmpty())
            continue;
        if (f.source.filters.empty())
            refill(f);
        else if (auto *trigger = qobject_cast<QComboBox *>(field(f.source.refillOn)))
            connect(trigger, &QComboBox::activated, this, [this, &f] { refill(f); });
    }

    // The result stays empty (with its columns) until the first query.
    m_model->setEditable(true); // the modify screen writes through it
    // A failed write is shown over the active modal window (the modify screen while it is open) or
    // over this dialog.
    connect(m_model, &data::RecordModel::writeFailed, this, [this](const QString &message, const QString &) {
        QWidget *owner = QApplication::activeModalWidget();
        showError(owner ? owner : this, message);
    });
    guarded(this, [&] { m_model->setRecordSet(data::RecordSet::openTable(m_db, def.table, QStringLiteral("0"))); });
    m_grid = createGrid(m_model, def.table, def.grid, this);
    outer->addWidget(m_grid, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Creates a named button wired to a member slot and appends it; it returns the button so
    // modify and print can be kept.
    auto button = [this, buttons](const QString &name, const QString &text, void (QueryScreen::*slot)()) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    button(def.queryButton, QStringLiteral("查 询"), &QueryScreen::runQuery);
    m_modify = button(def.modifyButton, QStringLiteral("修 改"), &QueryScreen::openModify);
    m_print = button(def.printButton, QStringLiteral("打 印"), &QueryScreen::printResult);
    button(def.exitButton, QStringLiteral("退 出"), &QueryScreen::reject);
    buttons->addStretch(1);
    outer->addLayout(buttons);
    m_modify->setEnabled(false);
    m_print->setEnabled(false);
}

void QueryScreen::refill(const ConditionField &target)
{
    // Clearing first means a failed lookup leaves an empty list instead of items that belong to
    // stale filter values.
    auto *box = qobject_cast<QComboBox *>(field(target.control));
    if (!box)
        return;
    setItems(box, {});
    guarded(this, [&] {
        QHash<QString, QString> values;
        for (const auto &f : target.source.filters)
            values.insert(f.control, inputText(field(f.control)));
        setItems(box, distinctValues(m_db, target.source, values));
    });
}

void QueryScreen::pickKind(int index)
{
    // Guards against -1 or an index beyond the kinds list.
    if (index < 0 || index >= int(m_def.kinds.size()))
        return;
    const QueryKind &kind = m_def.kinds.at(index);
    for (const LabelCaption &c : kind.captions)
        if (QLabel *label = m_labels.value(c.label))
            label->setText(c.caption);
    // Enabled fields are the kind's alsoEnable list plus every condition control; for example,
    // conditions on A with alsoEnable B enable A and B and disable every other field.
    QSet<QString> enabled(kind.alsoEnable.begin(), kind.alsoEnable.end());
    for (const Condition &c : kind.conditions)
        enabled.insert(c.control);
    // Fields of other kinds are disabled but keep their texts.
    for (const ConditionField &f : m_def.fields) {
        const bool on = enabled.contains(f.control);
        // Each field was registered under its control name in the constructor, so the lookup finds
        // it.
        field(f.control)->setEnabled(on);
        m_labels.value(f.label)->setEnabled(on);
    }
}

void QueryScreen::runQuery()
{
    const int index = m_kinds->currentIndex();
    if (index >= 0 && index < int(m_def.kinds.size())) {
        const QueryKind &kind = m_def.kinds.at(index);
        const bool ok = guarded(this, [&] {
            QStringList terms;
            QVariantList params;
            for (const Condition &c : kind.conditions) {
                // Each condition becomes a quoted-column equality bound to the input's text, e.g.
                // two conditions give "\"c1\"=? and \"c2\"=?".
                terms << QStringLiteral("\"%1\"=?").arg(c.column);
                params << inputText(field(c.control));
            }
            m_model->setRecordSet(data::RecordSet::openTable(m_db, m_def.table, terms.join(QStringLiteral(" and ")), params));
        });
        // After a failed query the query is not marked as run and the buttons are not enabled.
        if (!ok)
            return;
        m_queried = true;
        const int found = m_model->rowCount();
        if (found > 0)
            makeRowCurrent(m_grid, 0);
        // The kind's own empty message takes precedence over the screen's.
        const QString empty = kind.emptyText.isEmpty() ? m_def.emptyText : kind.emptyText;
        inform(this, found == 0 ? empty : QStringLiteral("查到满足条件的%1条信息！").arg(found), QStringLiteral("查询提示"));
        for (const QString &control : m_def.clearAfterQuery)
            if (QWidget *w = field(control))
                clearInput(w);
    }
    // This point is reached even when no kind is chosen; printing is still refused by the
    // m_queried check.
    m_modify->setEnabled(true);
    m_print->setEnabled(true);
}

void QueryScreen::openModify()
{
    // A pending new row is submitted first, and a failed submit keeps the modify screen closed.
    if (m_model->hasPendingRow() && !m_model->submit())
        return;
    const QModelIndex current = m_grid->currentIndex();
    // The current grid row, or -1 when there is none, is where the modify screen starts.
    ModifyScreen screen(m_def.modify, m_model, current.isValid() ? current.row() : -1, this);
    screen.exec();
    // One result, one current row: the query grid stands where the modify screen left it.
    if (screen.currentRow() >= 0)
        makeRowCurrent(m_grid, screen.currentRow());
}

void QueryScreen::printResult()
{
    // A pending row is committed first so the report includes it.
    if (m_model->hasPendingRow() && !m_model->submit())
        return;
    // Before any query, and for a query that found nothing, there is nothing to print.
    if (!m_queried || m_model->rowCount() == 0) {
        inform(this, m_def.refusalText, QStringLiteral("打印提示"));
        return;
    }
    // The refusal text is passed on as well, so printReport also refuses an empty or closed record
    // set.
    guarded(this, [&] { report::printReport(this, m_def.report, m_model->recordSet(), m_def.refusalText); });
}

} // namespace ui
