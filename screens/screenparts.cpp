/*
 * Builds the controls, value lists and grids the generic screens assemble from their definition
 * rows, and reads, writes and clears input values by the widget's actual type. Captions keep their
 * control's accessible name in step with their text. A grid is a QTableView over a GridTitles
 * model on the RecordModel. Its columns are hidden, ordered and sized from the GridDef, and this
 * is redone on each model reset. An editable grid submits the model's pending row when the current
 * row changes.
 */
#include "screens/screenparts.h"

#include "data/database.h"
#include "data/query.h"
#include "data/recordmodel.h"
#include "data/schema.h"
#include "screens/gridediting.h"
#include "screens/gridtitles.h"
#include "screens/termlist.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

namespace ui {

const QStringList &sexList()
{
    // Built once; the returned reference stays valid for the program's run.
    static const QStringList sexes{QStringLiteral("男"), QStringLiteral("女")};
    return sexes;
}

QWidget *createInput(InputKind kind, const QString &name, const QStringList &items, QWidget *parent)
{
    QWidget *w = nullptr;
    switch (kind) {
    case InputKind::Line:
        w = new QLineEdit(parent);
        break;
    case InputKind::Memo: {
        auto *memo = new QPlainTextEdit(parent);
        // Tab moves to the next control instead of typing a tab into the memo.
        memo->setTabChangesFocus(true);
        w = memo;
        break;
    }
    case InputKind::Date: {
        auto *picker = new QDateEdit(parent);
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        // A record entered without touching the date is dated the day it is entered.
        picker->setDate(QDate::currentDate());
        w = picker;
        break;
    }
    case InputKind::Combo:
    case InputKind::Term: {
        auto *box = new QComboBox(parent);
        box->setEditable(true);
        // Text the operator types is not added to the item list.
        box->setInsertPolicy(QComboBox::NoInsert);
        // A term box offers the office's list as it is when the screen opens.
        box->addItems(kind == InputKind::Term ? officeTerms() : items);
        // Index -1 plus an empty edit text: the box opens with nothing picked and nothing shown.
        box->setCurrentIndex(-1);
        box->setEditText({});
        w = box;
        break;
    }
    }
    // Every kind sets w, so it is never null here.
    w->setObjectName(name);
    return w;
}

QLabel *createCaption(const QString &text, const QString &name, QWidget *buddy, CaptionColour colour, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    setCaption(label, text);
    if (colour == CaptionColour::Navy) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 128));
        label->setPalette(p);
    }
    return label;
}

void setCaption(QLabel *label, const QString &text)
{
    label->setText(text);
    // A label without a buddy only changes its text.
    if (QWidget *buddy = label->buddy())
        buddy->setAccessibleName(text);
}

QString inputText(const QWidget *input)
{
    if (auto *e = qobject_cast<const QLineEdit *>(input))
        return e->text();
    if (auto *m = qobject_cast<const QPlainTextEdit *>(input))
        return m->toPlainText();
    if (auto *c = qobject_cast<const QComboBox *>(input))
        return c->currentText();
    if (auto *d = qobject_cast<const QDateEdit *>(input))
        return d->date().toString(Qt::ISODate);
    // Any other widget yields the empty text.
    return {};
}

QVariant inputValue(const QWidget *input)
{
    if (auto *d = qobject_cast<const QDateEdit *>(input))
        return d->date(); // a date without time of day
    return inputText(input);
}

void clearInput(QWidget *input)
{
    // A date picker, or any other widget, is left as it is.
    if (auto *e = qobject_cast<QLineEdit *>(input))
        e->clear();
    else if (auto *m = qobject_cast<QPlainTextEdit *>(input))
        m->clear();
    else if (auto *c = qobject_cast<QComboBox *>(input)) {
        c->setCurrentIndex(-1);
        c->setEditText({});
    }
}

QStringList readValueList(data::Database &db, const ValueSource &source, const QHash<QString, QString> &filterValues)
{
    data::Query query{.table = source.table};
    for (const auto &f : source.filters)
        query.filters.push_back({.column = f.column, .value = filterValues.value(f.control)});
    // Unordered lists come in whatever order distinctValues returns.
    if (source.ordered)
        query.orderBy = {source.column};
    return data::distinctValues(db, query, source.column);
}

void setItems(QComboBox *box, const QStringList &items)
{
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(-1);
    box->setEditText({});
}

int modelColumn(const data::RecordModel *model, const QString &field) { return model->recordSet().columnIndex(field); }

void makeRowCurrent(QTableView *grid, int row)
{
    // The index comes from the grid's own model (the titles model), not from the record model.
    grid->setCurrentIndex(grid->model()->index(row, firstShownColumn(grid)));
}

int firstShownColumn(const QTableView *grid)
{
    const QHeaderView *h = grid->horizontalHeader();
    for (int v = 0; v < h->count(); ++v) {
        // Visual positions are walked in order, so this is the leftmost column the operator sees.
        const int logical = h->logicalIndex(v);
        if (!h->isSectionHidden(logical))
            return logical;
    }
    // No columns, or all hidden: column 0.
    return 0;
}

namespace {

// Shows the listed columns in their order and hides the others. The header
// forgets this on every model reset, so it is laid out again each time.
void layOutColumns(QTableView *grid, data::RecordModel *model, const QString &table, const GridDef &def)
{
    QHeaderView *h = grid->horizontalHeader();
    const int n = model->columnCount();
    // Everything is hidden first; only listed fields found in the data set are shown again.
    for (int c = 0; c < n; ++c)
        h->setSectionHidden(c, true);
    const QFontMetrics fm(grid->font());
    int visual = 0;
    for (const auto &col : def.columns) {
        const int logical = modelColumn(model, col.field);
        if (logical < 0)
            continue;
        h->setSectionHidden(logical, false);
        // Each listed column takes the next visual slot, so the on-screen order follows
        // def.columns whatever order the data set has.
        h->moveSection(h->visualIndex(logical), visual++);
        const data::ColumnDef *schemaCol = data::schema::findColumn(table, col.field);
        // Up to twenty digit widths: a whole term ("2003年-2004年上学期") fits.
        const int chars = !schemaCol ? 10 : schemaCol->kind == data::ColumnKind::Date ? 10 : std::clamp(schemaCol->width, 4, 20);
        const QString caption = grid->model()->headerData(logical, Qt::Horizontal).toString();
        const int digit = fm.horizontalAdvance(QLatin1Char('0'));
        // Wide enough for the first rows' texts too (Chinese terms are wider than digits), within a bound.
        int shown = chars * digit;
        // At most the first 50 rows are measured, each text capped at 30 digits, so one long value
        // cannot make a column huge.
        for (int r = 0; r < std::min(model->rowCount(), 50); ++r)
            shown = std::max(shown, std::min(fm.horizontalAdvance(model->index(r, logical).data().toString()), 30 * digit));
        // For example, with a 7 px digit and 10 chars the start is 70; a 120 px cell text raises
        // shown to 120; a 50 px caption gives 66, so the section is max(66, 132) = 132.
        h->resizeSection(logical, std::max(fm.horizontalAdvance(caption) + 16, shown + 12));
    }
}

} // namespace

QTableView *createGrid(data::RecordModel *model, const QString &table, const GridDef &def, QWidget *parent, const QString &name)
{
    QHash<QString, QString> captions;
    for (const auto &col : def.columns) {
        QString caption = col.caption;
        // An explicit caption wins, then the schema's; with neither, the column keeps the model's
        // own header.
        if (caption.isEmpty())
            if (const data::ColumnDef *c = data::schema::findColumn(table, col.field))
                caption = c->caption;
        if (!caption.isEmpty()) {
            // The data set may spell the column differently; the model looks captions up by its own name.
            const int logical = modelColumn(model, col.field);
            // A field absent from the data set is keyed by the name as given.
            captions.insert(logical >= 0 ? model->recordSet().columnNames().at(logical) : col.field, caption);
        }
    }
    auto *grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setAccessibleName(parent ? parent->window()->windowTitle() : QString());
    // Row heights are set before the rows arrive: per-row work on 100,000 rows shows.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The titles belong to this grid: another grid on the same model may title a column differently.
    grid->setModel(new GridTitles(model, captions, grid));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    if (def.editable)
        editOnPurpose(grid, model);
    else
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (def.infoBackground) {
        QPalette p = grid->palette();
        p.setColor(QPalette::Base, QColor(0xff, 0xff, 0xe1));
        grid->setPalette(p);
    }
    layOutColumns(grid, model, table, def);
    // The lambda copies table and def, so it does not depend on the caller's objects outliving the
    // call.
    QObject::connect(model, &QAbstractItemModel::modelReset, grid, [grid, model, table, def] { layOutColumns(grid, model, table, def); });
    if (def.editable) {
        QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                         [model](const QModelIndex &current, const QModelIndex &previous) {
                             // Storing happens only on a move to a different row with a pending
                             // row; moving between cells of one row stores nothing.
                             if (previous.isValid() && current.row() != previous.row() && model->hasPendingRow())
                                 model->submit();
                         });
    }
    return grid;
}

} // namespace ui
