/*
 * Builds a data-entry dialog from an EntryDef: rows of labelled inputs (optionally inside framed
 * groups), a grid over the whole table, the 增 加/打 印/删 除/退 出 buttons and an optional record count.
 * Inputs are kept by control name in m_inputs. Drop-down lists are filled from the store; a user
 * pick in a combo resets some inputs and runs look-ups, and computed inputs follow the boxes they
 * derive from. addRecord checks every input, maps inputs to columns and inserts through the
 * RecordModel (under a key lock when the definition names a record key), then resets the inputs.
 * Store access runs inside guarded(this, ...) blocks, so a step that throws ends its block early.
 */
#include "screens/entryscreen.h"

#include "data/keylock.h"
#include "data/query.h"
#include "data/recordmodel.h"
#include "data/schema.h"
#include "screens/enterkeys.h"
#include "screens/gridediting.h"
#include "screens/inputchecks.h"
#include "screens/messages.h"
#include "screens/screenparts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

namespace {
constexpr int kPairsPerRow = 3;
}

EntryScreen::EntryScreen(EntryDef definition, const ScreenContext &context, QWidget *parent)
    : ScreenDialog({.className = definition.className, .caption = definition.caption, .clientSize = definition.clientSize}, parent),
      m_def(std::move(definition)), m_user(context.currentUser), m_db(*context.db), m_model(new data::RecordModel(this))
{
    // The parameter has been moved into m_def, so the definition is read through the member from
    // here on.
    const EntryDef &def = m_def;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(6);

    auto *form = new QGridLayout;
    form->setHorizontalSpacing(6);
    form->setVerticalSpacing(4);
    // Created before buildInputs, because filling value lists during the build (refill and then
    // fittingItems) writes to this note.
    m_listNote = new QLabel(this);
    m_listNote->setObjectName(QStringLiteral("ListNote"));
    m_listNote->setWordWrap(true);
    m_listNote->hide();
    buildInputs(this, form);
    outer->addLayout(form);
    outer->addWidget(m_listNote);
    // Runs after buildInputs, since it looks every control up in m_inputs; it ends with
    // resetInputs, which fills in the starting texts.
    wireComputedInputs();

    m_model->setEditable(def.grid.editable);
    // A large table shows its first rows at once; the rest follow while idle.
    m_model->setLoadInSteps(true);
    connect(m_model, &data::RecordModel::writeFailed, this,
            [this](const QString &message, const QString &) { showError(this, message); });
    connect(m_model, &data::RecordModel::readFailed, this,
            [this](const QString &message, const QString &) { showError(this, message); });
    guarded(this, [&] { m_model->setRecordSet(data::openRows(m_db, {.table = def.table})); });
    m_grid = createGrid(m_model, def.table, def.grid, this);
    outer->addWidget(m_grid, 1);
    // With step loading, rowCount covers only the rows loaded so far; row 0 is made current when
    // any rows are present.
    if (m_model->rowCount() > 0)
        makeRowCurrent(m_grid, 0);
    // The outer margins passed here are 8 + 8 = 16 px.
    widenForGrid(outer->contentsMargins().left() + outer->contentsMargins().right());

    auto *bottom = new QHBoxLayout;
    // Creates a named push button wired to a member slot and appends it to the bottom row, so the
    // order of the calls below is the left-to-right order.
    auto button = [this, bottom](const QString &name, const QString &text, void (EntryScreen::*slot)()) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, slot);
        bottom->addWidget(b);
        return b;
    };
    // The add button is the place Enter moves to after the last input box.
    wireKeysAndCells(button(def.addButton, QStringLiteral("增 加"), &EntryScreen::addRecord));
    button(def.printButton, QStringLiteral("打 印"), &EntryScreen::printAll);
    button(def.deleteButton, QStringLiteral("删 除"), &EntryScreen::deleteCurrent);
    button(def.exitButton, QStringLiteral("退 出"), &EntryScreen::reject);
    bottom->addStretch(1);
    if (!def.countLabel.isEmpty()) {
        auto *total = new QLabel(QStringLiteral("总和："), this);
        total->setObjectName(def.totalLabel.isEmpty() ? QStringLiteral("TotalLabel") : def.totalLabel);
        m_count = new QLabel(this);
        m_count->setObjectName(def.countLabel);
        m_count->setMinimumWidth(110);
        total->setBuddy(m_grid);
        bottom->addWidget(total);
        bottom->addWidget(m_count);
        // Once the grid holds every row of the table, its size is the count.
        const auto showCount = [this] { m_count->setText(QString::number(m_model->rowCount()) + m_def.countSuffix); };
        // Until all rows are in, rowCount counts only the loaded part, so the text waits for
        // allRowsLoaded. The single-shot connection drops itself after its first emission; later
        // counts come from refreshCount.
        if (m_model->allRowsShown())
            showCount();
        else
            connect(m_model, &data::RecordModel::allRowsLoaded, this, showCount, Qt::SingleShotConnection);
    }
    outer->addLayout(bottom);
}

void EntryScreen::buildInputs(QWidget *parent, QGridLayout *layout)
{
    // row is the layout row in use (-1 before the first), pair is the next label/box slot in that
    // row (each slot takes two grid columns, label at pair*2 and box at pair*2+1), and lastRow is
    // the definition row last seen.
    int row = -1, pair = 0, lastRow = -1;
    QGridLayout *mainLayout = layout;
    QString group; // the group box the inputs go into; empty: the screen's own rows
    int mainRow = -1;
    for (const InputDef &in : m_def.inputs) {
        if (in.group != group) {
            // On leaving the screen's own rows, this remembers where they stopped so the group box
            // goes below them. Switching between two named groups keeps mainRow, so the next box
            // still goes one row lower.
            if (group.isEmpty())
                mainRow = row;
            group = in.group;
            layout = mainLayout;
            row = mainRow;
            // Reset so that the first input of a new section always opens a new layout row.
            lastRow = -1;
            if (!group.isEmpty()) {
                // A framed group takes a row of the screen and lays its inputs out inside.
                auto *box = new QGroupBox(group, parent);
                // The group box spans every column of the screen's grid: kPairsPerRow * 2 = 6.
                mainLayout->addWidget(box, ++mainRow, 0, 1, kPairsPerRow * 2);
                layout = new QGridLayout(box);
                layout->setHorizontalSpacing(6);
                layout->setVerticalSpacing(4);
                for (int c = 0; c < kPairsPerRow; ++c)
                    layout->setColumnStretch(c * 2 + 1, 1);
                row = -1;
            }
        }
        // Inputs with the same definition row share a layout row, and a new row number advances by
        // exactly one, whatever the gap. For example, definition rows 0, 0 and 2 become layout
        // rows 0, 0 and 1.
        if (in.row != lastRow) {
            lastRow = in.row;
            ++row;
            pair = 0;
        }
        QWidget *w = createInput(in.kind, in.control, in.items, parent);
        m_inputs.insert(in.control, w);
        if (in.kind == InputKind::Memo)
            w->setFixedHeight(w->fontMetrics().height() * 3 + 10);
        const QString labelName = in.label.isEmpty() ? in.control + QStringLiteral("Label") : in.label;
        QLabel *label = createCaption(in.caption, labelName, w, m_def.navyCaptions ? CaptionColour::Navy : CaptionColour::Plain, parent);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        layout->addWidget(label, row, pair * 2);
        // The span is clamped to the slots left in the row: at pair 2 a span of 2 becomes 1. The
        // box covers span*2-1 columns, so a span of 2 takes its own column plus the next label and
        // box columns.
        const int span = std::min(in.span, kPairsPerRow - pair);
        if (in.unit.isEmpty()) {
            layout->addWidget(w, row, pair * 2 + 1, 1, span * 2 - 1);
        } else {
            auto *withUnit = new QHBoxLayout;
            withUnit->setSpacing(3);
            withUnit->addWidget(w, 1);
            auto *unit = new QLabel(in.unit, parent);
            unit->setObjectName(in.control + QStringLiteral("Unit"));
            withUnit->addWidget(unit);
            layout->addLayout(withUnit, row, pair * 2 + 1, 1, span * 2 - 1);
        }
        pair += span;
    }
    layout = mainLayout;
    // Only the box columns stretch, so the labels keep their natural width and the boxes take up
    // any extra space.
    for (int c = 0; c < kPairsPerRow; ++c)
        layout->setColumnStretch(c * 2 + 1, 1);

    // Value lists: the unfiltered ones now, the cascades when their box is picked.
    for (const InputDef &in : m_def.inputs) {
        if (in.source.table.isEmpty())
            continue;
        if (in.source.filters.empty()) {
            refill(in);
            continue;
        }
        // A cascade is refilled on each user pick in its refillOn combo; if refillOn names no
        // combo, the list is never filled. in refers into m_def, which is const and lives as long
        // as the screen, so the lambda holds it by reference.
        if (auto *trigger = qobject_cast<QComboBox *>(m_inputs.value(in.source.refillOn)))
            connect(trigger, &QComboBox::activated, this, [this, &in] { refill(in); });
    }
}

void EntryScreen::wireComputedInputs()
{
    QSet<QString> pickedBoxes;
    for (const InputDef &in : m_def.inputs) {
        QWidget *w = m_inputs.value(in.control);
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            edit->setReadOnly(in.readOnly || in.computed.rule);
        for (const QString &trigger : in.resetOn)
            pickedBoxes.insert(trigger);
        if (!in.lookUp.on.isEmpty())
            pickedBoxes.insert(in.lookUp.on);
        // Recomputed whenever a box it is computed from changes, whoever changed it.
        if (in.computed.rule)
            for (const QString &from : in.computed.from) {
                QWidget *source = m_inputs.value(from);
                // textChanged also fires on setText, so chains work: a box computed from another
                // computed box updates in turn.
                if (auto *edit = qobject_cast<QLineEdit *>(source))
                    connect(edit, &QLineEdit::textChanged, this, [this, &in] { recompute(in); });
                else if (auto *box = qobject_cast<QComboBox *>(source))
                    connect(box, &QComboBox::currentTextChanged, this, [this, &in] { recompute(in); });
            }
    }
    // activated fires only on a user pick, so programmatic changes to a combo run no resets and no
    // look-ups.
    for (const QString &control : std::as_const(pickedBoxes))
        if (auto *box = qobject_cast<QComboBox *>(m_inputs.value(control)))
            connect(box, &QComboBox::activated, this, [this, control] { picked(control); });
    resetInputs();
}

void EntryScreen::resetInputs()
{
    // Stops recompute, which the setText calls below would otherwise trigger through textChanged.
    m_resetting = true;
    for (const InputDef &in : m_def.inputs) {
        QWidget *w = m_inputs.value(in.control);
        // Inputs flagged currentUser start with the logged-in user's name instead of their start
        // text.
        const QString start = in.currentUser ? m_user : in.startText;
        if (start.isEmpty()) {
            clearInput(w);
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            edit->setText(start);
        } else if (auto *box = qobject_cast<QComboBox *>(w)) {
            // The index is cleared first so that no list item stays selected behind the start
            // text.
            box->setCurrentIndex(-1);
            box->setEditText(start);
        }
        // Only disables; inputs enabled earlier by lookUp go back to disabled here if their
        // definition says they start that way.
        if (in.startsDisabled)
            w->setEnabled(false);
    }
    // Snapshot taken after the reset, so hasUnsavedInput compares against what the reset left.
    for (auto it = m_inputs.cbegin(); it != m_inputs.cend(); ++it)
        m_startTexts.insert(it.key(), inputText(it.value()));
    m_resetting = false;
}

void EntryScreen::picked(const QString &control)
{
    // Resets run before the look-ups, so look-up filters read the reset texts. The reset is not
    // made quiet, so computed inputs follow it.
    for (const InputDef &in : m_def.inputs) {
        if (!in.resetOn.contains(control))
            continue;
        QWidget *w = m_inputs.value(in.control);
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            edit->setText(in.startText);
        else if (auto *box = qobject_cast<QComboBox *>(w))
            box->setEditText(in.startText);
    }
    for (const InputDef &in : m_def.inputs)
        if (in.lookUp.on == control)
            lookUp(in);
}

void EntryScreen::lookUp(const InputDef &target)
{
    const LookUp &l = target.lookUp;
    guarded(this, [&] {
        data::Query query{.table = l.table};
        // Filters come from the current texts of the named inputs, then the fixed column values;
        // all of them go into one query.
        for (const SourceFilter &f : l.filters)
            query.filters.push_back({.column = f.column, .value = inputText(m_inputs.value(f.control))});
        for (const FixedFilter &f : l.fixed)
            query.filters.push_back({.column = f.column, .value = f.value});
        const QStringList found = data::columnValues(m_db, query, l.column);
        // With no match, the target keeps its text and nothing is enabled; a message appears only
        // if the definition gives one.
        if (found.isEmpty()) {
            if (!l.missingText.isEmpty())
                inform(this, l.missingText, QStringLiteral("错误提示"));
            return;
        }
        // Only a line edit receives the first value found; other kinds of target are only used to
        // enable their followers.
        if (auto *edit = qobject_cast<QLineEdit *>(m_inputs.value(target.control)))
            edit->setText(found.first());
        for (const QString &control : l.enables)
            if (QWidget *w = m_inputs.value(control))
                w->setEnabled(true);
    });
}

void EntryScreen::recompute(const InputDef &target)
{
    if (m_resetting)
        return;
    QStringList texts;
    // The texts go to the rule in the order of computed.from.
    for (const QString &from : target.computed.from)
        texts << inputText(m_inputs.value(from));
    QString value;
    // A failed read of the store leaves the box empty, so "增 加" refuses it.
    guarded(this, [&] { value = target.computed.rule(texts, m_db); });
    if (auto *edit = qobject_cast<QLineEdit *>(m_inputs.value(target.control)))
        edit->setText(value);
}

void EntryScreen::recomputeAll()
{
    // In input order, each from the boxes before it; no box recomputes its followers meanwhile.
    const QScopedValueRollback quiet(m_resetting, true);
    for (const InputDef &in : m_def.inputs) {
        if (!in.computed.rule)
            continue;
        QStringList texts;
        for (const QString &from : in.computed.from)
            texts << inputText(m_inputs.value(from));
        if (auto *edit = qobject_cast<QLineEdit *>(m_inputs.value(in.control)))
            edit->setText(in.computed.rule(texts, m_db));
    }
}

QString EntryScreen::refusal(const InputDef &in, const QString &text)
{
    QString name = in.caption;
    // The caption minus its full-width colon names the input in messages.
    name.remove(QChar(u'：'));
    if (const QString why = controlCharacterRefusal(name, text, in.kind == InputKind::Memo); !why.isEmpty())
        return why;
    bool ok = true;
    // Only number inputs are parsed, after trimming: " 12.5 " passes, while "", "1,2" and "abc"
    // fail, so an empty number box is refused.
    if (in.number)
        text.trimmed().toDouble(&ok);
    if (ok)
        return {};
    return QStringLiteral("“%1”不是一个数，请重新输入。").arg(name);
}

QString EntryScreen::firstRefusal() const
{
    // Checked in input order; the first refusal found is the one returned.
    for (const InputDef &in : m_def.inputs)
        if (const QString why = refusal(in, inputText(m_inputs.value(in.control))); !why.isEmpty())
            return why;
    return {};
}

void EntryScreen::wireKeysAndCells(QPushButton *addButton)
{
    QList<QWidget *> boxes;
    // Definition order of the inputs is the order in which Enter moves through the boxes.
    for (const InputDef &in : m_def.inputs)
        boxes << m_inputs.value(in.control);
    enterMovesToNextBox(boxes, addButton);
    if (!m_def.grid.editable)
        return;
    // A grid field is matched to an input's column ignoring case, and the first matching input
    // decides. Fields that no input maps to are accepted.
    checkCells(m_grid, m_model, [this](const QString &field, const QString &text) {
        for (const InputDef &in : m_def.inputs)
            if (in.column.compare(field, Qt::CaseInsensitive) == 0)
                return refusal(in, text);
        return QString();
    });
}

bool EntryScreen::hasUnsavedInput() const
{
    // An unsubmitted grid row counts as unsaved even when every box is unchanged.
    if (m_model->hasPendingRow())
        return true;
    // Any difference from the post-reset snapshot counts, including text put there by computations
    // or look-ups.
    for (auto it = m_startTexts.begin(); it != m_startTexts.end(); ++it)
        if (inputText(m_inputs.value(it.key())) != it.value())
            return true;
    return false;
}

void EntryScreen::refill(const InputDef &target)
{
    QWidget *w = m_inputs.value(target.control);
    guarded(this, [&] {
        QHash<QString, QString> values;
        for (const auto &f : target.source.filters)
            values.insert(f.control, inputText(m_inputs.value(f.control)));
        if (auto *box = qobject_cast<QComboBox *>(w))
            setItems(box, {}); // emptied first: a failed read leaves it empty
        const QStringList list = readValueList(m_db, target.source, values);
        // firstValueOnly puts just the first value, or empty text for an empty list, into the
        // box's text. Otherwise only a combo gets items, and a line edit is left untouched.
        if (target.source.firstValueOnly) {
            clearInput(w);
            if (auto *box = qobject_cast<QComboBox *>(w))
                box->setEditText(list.value(0));
            else if (auto *edit = qobject_cast<QLineEdit *>(w))
                edit->setText(list.value(0));
        } else if (auto *box = qobject_cast<QComboBox *>(w)) {
            setItems(box, fittingItems(target, list));
        }
    });
}

QStringList EntryScreen::fittingItems(const InputDef &target, const QStringList &list)
{
    // A value the column cannot hold would be refused on "增 加": it is not
    // offered, and the note under the boxes says why.
    QStringList fitting;
    for (const QString &item : list)
        if (target.column.isEmpty() || data::schema::fitsWidth(m_def.table, target.column, item))
            fitting << item;
    QString caption = target.caption;
    caption.remove(QChar(u'：'));
    // With 10 items of which 2 are too wide, the note reports 2 and the column's width, or 0 if
    // the column is not found in the schema.
    if (fitting.size() < list.size()) {
        const data::ColumnDef *c = data::schema::findColumn(m_def.table, target.column);
        m_listNote->setText(QStringLiteral("注意：“%1”列表中有%2项超过 %3 个字符，这里保存不下，未列出。")
                                .arg(caption)
                                .arg(list.size() - fitting.size())
                                .arg(c ? c->width : 0));
        // The note remembers which input it is about, so only that input's next fully fitting list
        // hides it; a later input that drops items replaces the note text.
        m_listNote->setProperty("from", target.control);
        m_listNote->show();
    } else if (m_listNote->property("from").toString() == target.control) {
        m_listNote->hide();
    }
    return fitting;
}

void EntryScreen::widenForGrid(int margins)
{
    // Every column of the grid shows at once: a screen narrower than its
    // grid's columns grows to fit them, as far as the desktop allows.
    int columns = 0;
    const QHeaderView *h = m_grid->horizontalHeader();
    // Hidden columns take no space and are left out of the sum.
    for (int c = 0; c < h->count(); ++c)
        if (!h->isSectionHidden(c))
            columns += h->sectionSize(c);
    // The width needed adds the row header, the frame on both sides, a vertical scroll bar, the
    // layout margins and 4 px.
    const int needed = columns + m_grid->verticalHeader()->sizeHint().width() + 2 * m_grid->frameWidth()
                       + m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + margins + 4;
    // Without a screen, available equals needed, so nothing is shrunk.
    int available = needed;
    if (const QScreen *s = screen())
        available = s->availableGeometry().width();
    const int wanted = std::min(needed, available);
    if (needed > available && columns > 0) {
        // The desktop is narrower than the columns: they share what it leaves,
        // each in proportion to its width, so none runs past the right edge.
        const double share = double(std::max(columns - (needed - available), 0)) / columns;
        QHeaderView *header = m_grid->horizontalHeader();
        for (int c = 0; c < header->count(); ++c)
            if (!header->isSectionHidden(c))
                header->resizeSection(c, std::max(header->minimumSectionSize(), int(header->sectionSize(c) * share)));
    }
    // The dialog only ever grows here; a wider one keeps its width.
    if (wanted <= width())
        return;
    // A dialog fixed at one width would clamp a plain resize, so its fixed width is replaced
    // instead.
    if (minimumWidth() == maximumWidth())
        setFixedWidth(wanted);
    else
        resize(wanted, height());
}

void EntryScreen::addRecord()
{
    guarded(this, [&] {
        // A pending grid edit is submitted first; if that submission fails, nothing is added.
        if (m_model->hasPendingRow() && !m_model->submit())
            return;
        if (!boxesAcceptable(this))
            return;
        if (const QString why = firstRefusal(); !why.isEmpty()) {
            inform(this, why, QStringLiteral("错误提示"));
            return;
        }
        // A lambda rather than a stored map: each call reads the boxes again, so the insert inside
        // the lock stores the recomputed values.
        const auto values = [&] {
            QVariantMap out;
            for (const InputDef &in : m_def.inputs)
                if (!in.column.isEmpty())
                    out.insert(in.column, inputValue(m_inputs.value(in.control)));
            return out;
        };
        // A refused row throws here: the inputs keep their values and nothing is stored.
        int row = -1;
        if (m_def.recordKey.isEmpty()) {
            row = m_model->insertRecord(values());
        } else {
            data::Query key{.table = m_def.table};
            for (const QString &column : m_def.recordKey)
                key.filters.push_back({.column = column, .value = values().value(column)});
            // Computed inputs read the store again under the key lock, so what they compute and
            // the row inserted come from the same locked state.
            data::withKeyLock(m_db, key, [&] {
                recomputeAll();
                row = m_model->insertRecord(values());
            });
        }
        // The new row becomes current and is scrolled into view.
        makeRowCurrent(m_grid, row);
        m_grid->scrollTo(m_grid->currentIndex());
        resetInputs();
        inform(this, m_def.successText, QStringLiteral("成功提示"));
        // Counted from the store, not from the grid.
        refreshCount();
    });
}

void EntryScreen::printAll()
{
    guarded(this, [&] {
        // A pending grid row is submitted first, so the report, read fresh from the store,
        // includes it.
        if (m_model->hasPendingRow() && !m_model->submit())
            return;
        const data::RecordSet rows = data::openRows(m_db, {.table = m_def.table});
        report::printReport(this, m_def.report, rows);
    });
}

void EntryScreen::deleteCurrent()
{
    // Without a current cell, row is -1 and no question is asked.
    const int row = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : -1;
    // With no record to delete there is nothing to ask about.
    if (row >= 0 && row < m_model->rowCount() && confirm(this, m_def.deleteQuestion, QStringLiteral("确认")))
        guarded(this, [&] { m_model->removeRecord(row); });
    // Runs even when nothing was deleted or the operator declined.
    refreshCount();
}

void EntryScreen::refreshCount()
{
    // The screen has no count label when the definition names none.
    if (!m_count)
        return;
    // Counts the table in the store, so rows not yet loaded into the grid are included.
    guarded(this, [&] { m_count->setText(QString::number(data::countRows(m_db, {.table = m_def.table})) + m_def.countSuffix); });
}

} // namespace ui
